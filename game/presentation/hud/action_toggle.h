#pragma once

#include <string>

#include "engine/scene/behaviour.h"

namespace game {

// Shows or hides an object each time a named input action is pressed, such as the frame-rate
// read-out on F3. The object starts as it was built.
class ActionToggle : public engine::Behaviour {
 public:
  std::string actionName;
  engine::GameObject* target = nullptr;

 protected:
  void Update() override;
};

}  // namespace game
