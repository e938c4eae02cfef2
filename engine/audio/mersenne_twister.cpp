/*
 * Seeds the generator's state words from one number and renews them all in place, each from its
 * neighbour and a word kShift further on.
 */
#include "engine/audio/mersenne_twister.h"

namespace engine {

namespace {
constexpr size_t kShift = 397;
constexpr uint32_t kUpper = 0x80000000u;
constexpr uint32_t kLower = 0x7fffffffu;
constexpr uint32_t kMatrix = 0x9908b0dfu;

uint32_t Mixed(uint32_t high, uint32_t low, uint32_t far) {
  const uint32_t y = (high & kUpper) | (low & kLower);
  // Multiplying by the lowest bit applies the matrix or zero without a branch.
  return far ^ (y >> 1) ^ ((y & 1u) * kMatrix);
}
}  // namespace

MersenneTwister::MersenneTwister(uint32_t seed) {
  state_[0] = seed;
  for (size_t i = 1; i < kWords; ++i) {
    const uint32_t previous = state_[i - 1];
    state_[i] = 1812433253u * (previous ^ (previous >> 30)) + static_cast<uint32_t>(i);
  }
}

void MersenneTwister::Twist() {
  uint32_t* x = state_.data();
  for (size_t k = 0; k < kWords - kShift; ++k)
    x[k] = Mixed(x[k], x[k + 1], x[k + kShift]);
  // From here k + kShift would pass the end, so the index wraps to words already renewed in this
  // pass.
  for (size_t k = kWords - kShift; k < kWords - 1; ++k)
    x[k] = Mixed(x[k], x[k + 1], x[k + kShift - kWords]);
  x[kWords - 1] = Mixed(x[kWords - 1], x[0], x[kShift - 1]);
  next_ = 0;
}

}  // namespace engine
