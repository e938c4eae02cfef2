#pragma once

#include <memory>
#include <string>

#include "engine/scene/behaviour.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class ObjectData;
class ObjectsPanel;
class TextWobbleEffect;
class ToolTip;

// One object of the shop's building list: icon, name, and its price or, while locked, the
// level that unlocks it.
class ObjectButton : public engine::Behaviour {
 public:
  engine::Button* button = nullptr;
  ObjectsPanel* objectsPanel = nullptr;
  TextWobbleEffect* amountLabel = nullptr;
  engine::GameObject* costsPanel = nullptr;
  TextWobbleEffect* costLabel = nullptr;
  engine::GameObject* levelsPanel = nullptr;
  TextWobbleEffect* levelLabel = nullptr;
  engine::Image* icon = nullptr;
  ToolTip* toolTip = nullptr;
  std::string objectID;
  bool init = false;
  bool set = false;
  int level = -1;
  int objectUnlockLevel = 0;

  // Unlike the seeds, the lock and the shown state are applied at every refresh.
  void Set(const ObjectData& objectData, int currentLevel);
  void Click();

 protected:
  void Awake() override;

 private:
  void Init();
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
