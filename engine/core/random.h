#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's one seeded random source. Tests fix the seed; the seed and the number of draws
// are enough to replay a run.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }

  void Seed(uint64_t seed);
  uint64_t GetSeed() const { return seed_; }
  uint64_t Draws() const { return draws_; }

  // Integer in [min, max): max is excluded; gives min when max <= min.
  int Range(int min, int max);
  // Real in [min, max]: both ends can come up.
  float Range(float min, float max);
  // Real in [0, 1], both ends included.
  float Value();

 private:
  uint64_t seed_ = 1;
  uint64_t draws_ = 0;
  std::mt19937_64 generator_;
};

}  // namespace engine
