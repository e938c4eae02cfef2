#pragma once

#include <string>

#include "engine/scene/behaviour.h"

namespace engine {
class Image;
}

namespace game {

class DataController;
class PlantData;
class PlantUpgradesLabel;
class PlantsUpgradesController;
class TextWobbleEffect;

// The plant upgrade page, "PlantUpgradesPanel": one plant's name and picture, its five
// upgradeable values each with an upgrade button, and its points.
class PlantUpgradesPanel : public engine::Behaviour {
 public:
  DataController* dataController = nullptr;
  TextWobbleEffect* nameLabel = nullptr;
  engine::Image* icon = nullptr;
  PlantUpgradesLabel* cooldown = nullptr;
  PlantUpgradesLabel* damage = nullptr;
  PlantUpgradesLabel* growTime = nullptr;
  PlantUpgradesLabel* harvestTime = nullptr;
  PlantUpgradesLabel* range = nullptr;
  TextWobbleEffect* pointsLabel = nullptr;
  // The localisation key of the points' text, with {0} where the points go.
  std::string pointsString = "upgrade_points";

  void SetPanel(PlantData& plantData);
  // The row of a statistic by its row name ("GrowTime", ...), or none.
  PlantUpgradesLabel* Row(const std::string& name);

 protected:
  void Awake() override;
};

}  // namespace game
