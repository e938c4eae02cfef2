#pragma once

#include <span>
#include <vector>

namespace engine {

// Where the layers of a sound are mixed: a one-shot grows to fit what is written into it, a loop
// wraps what runs past its end around to its start, so that it repeats without a seam.
class SampleCanvas {
 public:
  SampleCanvas(int rate, float seconds, bool loop);
  int Rate() const { return rate_; }
  bool Loop() const { return loop_; }
  float Length() const { return static_cast<float>(samples_.size()) / static_cast<float>(rate_); }
  // Adds `values` from sample `first` on; whatever would land before the start is dropped.
  void Mix(long first, std::span<const float> values);
  std::vector<float>& Samples() { return samples_; }

 private:
  int rate_;
  bool loop_;
  std::vector<float> samples_;
};

}  // namespace engine
