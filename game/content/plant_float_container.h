#pragma once

#include "game/content/float_container.h"
#include "game/content/plant_upgrade_data.h"

namespace game {

// A plant statistic together with the upgrade step the plant upgrade page may apply to it.
class PlantFloatContainer : public FloatContainer {
 public:
  PlantFloatContainer() = default;
  explicit PlantFloatContainer(float value) : FloatContainer(value) {}
  ~PlantFloatContainer() override;

  PlantUpgradeData upgrades;

  // Applies the step if any is left and counts it off.
  void Upgrade();
};

}  // namespace game
