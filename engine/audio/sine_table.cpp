/*
 * Fills one sine cycle once and shares it.
 */
#include "engine/audio/sine_table.h"

#include <cmath>
#include <numbers>

namespace engine {

const SineTable& SineTable::Get() {
  // Built on the first call; the language makes this initialisation safe across threads.
  static const SineTable table;
  return table;
}

SineTable::SineTable() {
  constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
  // One entry past the cycle gives the last step its right-hand neighbour.
  for (size_t i = 0; i <= kSize; ++i) {
    values_[i] = std::sin(kTwoPi * static_cast<float>(i) / static_cast<float>(kSize));
  }
}

}  // namespace engine
