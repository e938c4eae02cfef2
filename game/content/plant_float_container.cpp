/*
 * Applies a statistic's upgrade step while one is left: a limited amount counts down, kUnlimited
 * stays, and taken counts up.
 */
#include "game/content/plant_float_container.h"

namespace game {

PlantFloatContainer::~PlantFloatContainer() = default;

void PlantFloatContainer::Upgrade() {
  if (upgrades.amount <= 0 && upgrades.amount != PlantUpgradeData::kUnlimited) return;
  UpgradeOperation(upgrades.upgradeType, upgrades.value);
  if (upgrades.amount > 0) --upgrades.amount;
  ++upgrades.taken;
}

}  // namespace game
