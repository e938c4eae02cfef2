#pragma once

#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/behaviour.h"

namespace engine {
class Selectable;
}

namespace game {

class CameraController;

// The arrows of the touch controls: the view pans while one is held, as with the move keys.
class TouchPan : public engine::Behaviour {
 public:
  struct Arrow {
    engine::Selectable* button = nullptr;
    engine::Vec2 direction;
  };
  std::vector<Arrow> arrows;

 protected:
  void Start() override;
  void Update() override;

 private:
  CameraController* camera_ = nullptr;
};

}  // namespace game
