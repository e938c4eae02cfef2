/*
 * Changes the held number in place, by percent or by amount, and formats it for display.
 * UpgradeOperation only picks the matching step, so the arithmetic lives in the four small
 * methods.
 */
#include "game/content/float_container.h"

#include <cstdio>

namespace game {

FloatContainer::~FloatContainer() = default;

void FloatContainer::UpgradeOperation(game::UpgradeOperation operation, float operand) {
  switch (operation) {
    case UpgradeOperation::IncreasePercentage:
      IncreaseByPercentage(operand);
      break;
    case UpgradeOperation::DecreasePercentage:
      DecreaseByPercentage(operand);
      break;
    case UpgradeOperation::IncreaseAmount:
      IncreaseByAmount(operand);
      break;
    case UpgradeOperation::DecreaseAmount:
      DecreaseByAmount(operand);
      break;
  }
}

void FloatContainer::IncreaseByPercentage(float percentage) {
  value = (percentage / 100 + 1) * value;
}

void FloatContainer::DecreaseByPercentage(float percentage) {
  // Decreasing 8 by 25 gives (-0.25 + 1) * 8 = 6.
  value = (percentage / -100 + 1) * value;
}

void FloatContainer::IncreaseByAmount(float amount) {
  value = value + amount;
}

void FloatContainer::DecreaseByAmount(float amount) {
  value = value - amount;
}

std::string FloatContainer::ToString() const {
  // The largest float has 39 digits before the point; with sign, point, two decimals and
  // terminator that is 44 characters.
  char buffer[64];
  std::snprintf(buffer, sizeof(buffer), "%.2f", static_cast<double>(value));
  std::string text(buffer);
  if (const auto dot = text.find('.'); dot != std::string::npos) {
    // "1.50" becomes "1.5"; "3.00" shrinks to "3." and then loses the point too.
    while (text.back() == '0')
      text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // A value that rounds to nothing reads as a plain zero, whatever its sign.
  if (text == "-0") text = "0";
  return text;
}

}  // namespace game
