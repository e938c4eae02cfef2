#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <span>
#include <vector>

namespace engine {

// The sound of one tone layer (wave, harmonics, envelope, vibrato, filter), read once for all
// its notes. A note's samples do not depend on where it starts, so a note that comes back with
// the same length and pitch, as in the music's patterns, is made once and mixed again.
class ToneVoice {
 public:
  // Throws nlohmann::json::exception or std::invalid_argument on a malformed layer.
  ToneVoice(const nlohmann::json& layer, int rate);
  // The note's samples from its own start on: fewer than its length when it has faded out
  // early. Gliding exponentially from `from` to `to` Hz, both above 0 (std::invalid_argument
  // otherwise). The span lives as long as the voice.
  std::span<const float> Note(float length, float from, float to);

 private:
  enum class Shape { Sine, Triangle, Square, Saw };
  static Shape ParseShape(const std::string& shape);
  // The envelope depends on the length alone, so the notes of one length share it; it ends
  // where the note has faded out.
  const std::vector<float>& Envelope(float length);
  void Render(float length, float from, float to, std::vector<float>& out);
  // The phase in cycles after each sample, gliding and with vibrato.
  void Phases(float from, float to, long count, std::vector<float>& phases) const;
  // Turns the phases into the sum of the harmonics' waves; kQuick when no phase reaches 2^23.
  template <Shape kShape, bool kQuick>
  void Waves(std::vector<float>& phases);
  template <Shape kShape, bool kQuick>
  static float Wave(float phase);

  int rate_;
  Shape shape_;
  float attack_;
  float decay_;
  float gain_;
  float cutoff_;
  std::vector<float> harmonics_;
  float vibratoRate_ = 0;
  float vibratoDepth_ = 0;
  // By the bits of (length, from, to), so that any float is a key.
  std::map<std::array<uint32_t, 3>, std::vector<float>> made_;
  std::map<uint32_t, std::vector<float>> envelopes_;
  std::vector<float> sums_;  // reused from note to note
};

}  // namespace engine
