#pragma once

#include <functional>

#include "engine/scene/behaviour.h"

namespace game {

// Runs an action on the interface's Cancel (Escape, the pad's east button) while enabled:
// how a screen closes its topmost dialog.
class CancelAction : public engine::Behaviour {
 public:
  std::function<void()> action;

 protected:
  void OnEnable() override;
};

}  // namespace game
