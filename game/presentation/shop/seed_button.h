#pragma once

#include <memory>
#include <string>

#include "engine/scene/behaviour.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class DataController;
class PlantData;
class SeedsPanel;
class TextWobbleEffect;
class ToolTip;

// One seed of the shop's list: icon, name, seasons, and its price or, while locked, the level
// that unlocks it.
class SeedButton : public engine::Behaviour {
 public:
  DataController* dataController = nullptr;
  engine::Button* button = nullptr;
  SeedsPanel* seedsPanel = nullptr;
  TextWobbleEffect* amountLabel = nullptr;
  engine::GameObject* costsPanel = nullptr;
  TextWobbleEffect* costLabel = nullptr;
  engine::GameObject* levelsPanel = nullptr;
  TextWobbleEffect* levelLabel = nullptr;
  engine::Image* icon = nullptr;
  ToolTip* toolTip = nullptr;
  engine::GameObject* seasons[4] = {nullptr, nullptr, nullptr, nullptr};
  std::string plantID;
  bool init = false;
  bool set = false;
  int level = -1;
  int plantUnlockLevel = 0;

  void Set(const PlantData& plantData, int currentLevel);
  void Click();

 protected:
  void Awake() override;

 private:
  void Init();
  // Late answers of the localisation check it, so none reaches a destroyed button.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
