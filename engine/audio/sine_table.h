#pragma once

#include <array>
#include <cmath>
#include <cstddef>

namespace engine {

// From 2^23 on, every float is a whole number.
inline constexpr float kWholeFloats = 8388608.0f;

// phase - floor(phase): the common case without a call into the maths library.
inline float Fraction(float phase) {
  if (phase >= 0 && phase < kWholeFloats) {
    return phase - static_cast<float>(static_cast<int>(phase));
  }
  return phase - std::floor(phase);
}

// sin(2 pi phase) for a phase in cycles, from a table with linear steps between its entries: the
// music alone is millions of samples, and std::sin made start-up slow.
class SineTable {
 public:
  static const SineTable& Get();
  float Cycles(float phase) const {
    if (phase >= 0 && phase < kWholeFloats) {
      return InCycle(phase - static_cast<float>(static_cast<int>(phase)));
    }
    // A phase gone to infinity in a wild recipe, or a tiny negative one rounded up to 1, reads
    // as 0, never beyond the table.
    const float t = phase - std::floor(phase);
    return InCycle(t >= 0 && t < 1 ? t : 0);
  }
  // t in [0, 1) only.
  float InCycle(float t) const {
    const float at = t * static_cast<float>(kSize);
    const int index = static_cast<int>(at);
    const float fraction = at - static_cast<float>(index);
    const float* entry = values_.data() + index;
    return entry[0] + (entry[1] - entry[0]) * fraction;
  }

 private:
  SineTable();
  static constexpr size_t kSize = 4096;
  std::array<float, kSize + 1> values_{};
};

}  // namespace engine
