#pragma once

#include "game/core/enums.h"

namespace game {

// One upgrade step of a plant statistic, and how many more times it may be taken.
class PlantUpgradeData {
 public:
  static constexpr int kUnlimited = -1;

  int amount = 1;
  UpgradeOperation upgradeType = UpgradeOperation::IncreasePercentage;
  float value = 10;
  // Steps bought so far (not authored, and not saved, like the upgrades themselves).
  int taken = 0;

  // Uses up one step (an unlimited step stays unlimited; none left stays 0) and returns what
  // is left.
  int Chosen();
  bool UpgradeAvailable() const;
};

}  // namespace game
