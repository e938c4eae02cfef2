#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace engine {

// The numbers of std::mt19937, for the sound recipes whose noise and scatter come from it, made
// faster: the library keeps its state in 64-bit words on this platform, and here they are 32-bit
// words twisted in one pass that the compiler can vectorize. A drop-in for a distribution.
class MersenneTwister {
 public:
  using result_type = uint32_t;
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return std::numeric_limits<uint32_t>::max(); }

  explicit MersenneTwister(uint32_t seed);
  result_type operator()() {
    if (next_ == kWords) Twist();
    uint32_t y = state_[next_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
  }

 private:
  static constexpr size_t kWords = 624;
  void Twist();

  std::array<uint32_t, kWords> state_{};
  size_t next_ = kWords;
};

}  // namespace engine
