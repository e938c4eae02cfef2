#pragma once

#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "game/core/enums.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class CursorController;
class MyCursor;
class ToolTip;

// The row of tool buttons along the bottom of the screen: one a tool, shown once the tool is
// unlocked, the row kept centred, the tool in hand ringed, and on each the key that picks it
// (the pad steps with its shoulders, named at the row's ends instead).
class ToolBar : public engine::Behaviour {
 public:
  struct Slot {
    MyCursor* tool = nullptr;
    engine::GameObject* button = nullptr;
    engine::GameObject* chosen = nullptr;
    engine::Text* key = nullptr;
    // Names the tool and its key while the pointer rests on the button.
    ToolTip* tip = nullptr;
  };
  std::vector<Slot> slots;
  // The pad's step hints at the two ends of the row (shown on a pad by the row's
  // PlayerInputChangeEvent).
  engine::Text* previousHint = nullptr;
  engine::Text* nextHint = nullptr;
  float buttonSize = 60;
  float gap = 6;

  // Puts the shown buttons side by side, centred, and the hints beside them.
  void Layout();
  // The names of the bound controls; the keys only while on the keyboard and mouse.
  void RefreshKeys();
  void ShowKeysFor(PlayerInputDevice device);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void MarkChosen(const MyCursor* current);

  CursorController* cursorController_ = nullptr;
  PlayerInputDevice device_ = PlayerInputDevice::KeyboardMouse;
  int shownCount_ = -1;
};

}  // namespace game
