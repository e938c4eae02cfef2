#pragma once

#include <functional>
#include <vector>

#include "engine/scene/behaviour.h"

namespace game {

// Lets an interface object react to the switch between keyboard and mouse and a gamepad (a
// hint that names the keys or the buttons). A switch to touch runs nothing.
class PlayerInputChangeEvent : public engine::Behaviour {
 public:
  std::vector<std::function<void()>> changedToKeyboardMouse;
  std::vector<std::function<void()>> changedToGamePad;

 protected:
  void Awake() override;
};

}  // namespace game
