#pragma once

#include "engine/scene/behaviour.h"

namespace game {

class InGameMenu;

// Opens the in-game menu (which pauses) when the window loses the focus, unless the player
// turned that off.
class FocusLossPause : public engine::Behaviour {
 public:
  InGameMenu* menu = nullptr;

 protected:
  void Update() override;

 private:
  bool wasFocused_ = true;
};

}  // namespace game
