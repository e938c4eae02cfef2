#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "engine/audio/mersenne_twister.h"

namespace {

// The sound recipes' noise and scatter were drawn from std::mt19937: the same seed must keep
// giving the same numbers, across several refills of the state.
TEST(MersenneTwister, GivesTheNumbersOfTheStandardEngine) {
  for (const uint32_t seed : {0u, 7u, 11u, 23u, 5489u, 0xffffffffu}) {
    SCOPED_TRACE(seed);
    engine::MersenneTwister ours(seed);
    std::mt19937 standard(seed);
    for (int i = 0; i < 2000; ++i) {
      ASSERT_EQ(ours(), standard()) << "draw " << i;
    }
  }
}

}  // namespace
