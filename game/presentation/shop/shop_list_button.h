#pragma once

#include <memory>

#include "engine/scene/behaviour.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class TextWobbleEffect;
class ToolTip;

// One row of a shop list: icon and name, and its price or, while locked, the level that
// unlocks it, with a tooltip saying so.
class ShopListButton : public engine::Behaviour {
 public:
  engine::Button* button = nullptr;
  TextWobbleEffect* amountLabel = nullptr;
  engine::GameObject* costsPanel = nullptr;
  TextWobbleEffect* costLabel = nullptr;
  engine::GameObject* levelsPanel = nullptr;
  TextWobbleEffect* levelLabel = nullptr;
  engine::Image* icon = nullptr;
  ToolTip* toolTip = nullptr;
  bool init = false;
  bool set = false;
  // The level last applied; -1 before the first.
  int level = -1;

 protected:
  void Awake() override;
  // Finds the row's children once.
  virtual void Init();
  virtual void Click() = 0;
  // Clickable, with its price, from `unlockLevel` on; below it the level and the tooltip.
  void ApplyLock(int unlockLevel, int currentLevel);
  // The owning list, four levels up: Scroll View/Viewport/Content/<row>.
  engine::GameObject* OwningList() const;

 private:
  int lockedAt_ = 0;
  // Late answers of the localisation check it, so none reaches a destroyed row.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
