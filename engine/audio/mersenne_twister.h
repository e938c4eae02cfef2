#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The numbers of std::mt19937, for the sound recipes whose noise and scatter come from it, from
// the library's own engine kept in 32-bit words: std::mt19937 keeps them in 64-bit words on this
// platform and twists its state more slowly.
using MersenneTwister =
    std::mersenne_twister_engine<uint32_t, 32, 624, 397, 31, 0x9908b0dfu, 11, 0xffffffffu, 7,
                                 0x9d2c5680u, 15, 0xefc60000u, 18, 1812433253u>;

}  // namespace engine
