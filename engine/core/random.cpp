#include "engine/core/random.h"

namespace engine {

void Random::Seed(uint64_t seed) {
  seed_ = seed;
  draws_ = 0;
  generator_.seed(seed);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  ++draws_;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(generator_() % span));
}

float Random::Value() {
  ++draws_;
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 lets 1.0 come up too.
  constexpr uint64_t kMax = (1u << 24) - 1;
  return static_cast<float>(generator_() >> 40) / static_cast<float>(kMax);
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

}  // namespace engine
