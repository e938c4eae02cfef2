/*
 * Spends and tests the remaining steps; kUnlimited (-1) never runs down, 0 stays 0.
 */
#include "game/content/plant_upgrade_data.h"

namespace game {

int PlantUpgradeData::Chosen() {
  if (amount != kUnlimited && amount > 0) --amount;
  return amount;
}

bool PlantUpgradeData::UpgradeAvailable() const {
  return amount == kUnlimited || amount > 0;
}

}  // namespace game
