#pragma once

#include "engine/scene/behaviour.h"

namespace engine {
class Selectable;
}

namespace game {

// Shows its object (a ring around an element) while that element has the gamepad focus, so a
// player without a pointer always sees where they are.
class FocusRing : public engine::Behaviour {
 public:
  engine::Selectable* target = nullptr;
  engine::GameObject* ring = nullptr;

 protected:
  void LateUpdate() override;
};

}  // namespace game
