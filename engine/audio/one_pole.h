#pragma once

#include <cmath>
#include <numbers>

namespace engine {

// A one-pole low-pass filter; the input minus its output is the matching high-pass.
struct OnePole {
  float state = 0;
  float coefficient = 1;
  void SetCutoff(float cutoff, int rate) {
    coefficient = 1 - std::exp(-2 * std::numbers::pi_v<float> * cutoff / static_cast<float>(rate));
  }
  float Low(float input) {
    state += coefficient * (input - state);
    return state;
  }
};

}  // namespace engine
