#pragma once

#include "engine/scene/behaviour.h"

namespace game {

// The on-screen touch controls: shown in a scene only when a touch was seen before it began.
class TouchControls : public engine::Behaviour {
 protected:
  void Start() override;
};

}  // namespace game
