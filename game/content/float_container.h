#pragma once

#include <string>

#include "game/core/enums.h"

namespace game {

// An upgradeable number: tool strengths, the experience multiplier, plant statistics. Holders
// keep the container itself (through a shared pointer), so an upgrade reaches all of them.
class FloatContainer {
 public:
  FloatContainer() = default;
  explicit FloatContainer(float value) : value(value) {}
  virtual ~FloatContainer();

  float value = 1;

  float Get() const { return value; }
  // Applies one step; an operation outside the enumeration changes nothing.
  void UpgradeOperation(game::UpgradeOperation operation, float operand);
  // Percent steps compound: two increases of 10 on 1 give 1.21.
  void IncreaseByPercentage(float percentage);
  // 100 gives 0; more than 100 turns the sign.
  void DecreaseByPercentage(float percentage);
  void IncreaseByAmount(float amount);
  void DecreaseByAmount(float amount);
  // At most two decimals, no trailing zeros: "1.21", "0.5", "3".
  std::string ToString() const;
};

}  // namespace game
