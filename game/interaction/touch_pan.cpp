/*
 * Sums the directions of the arrows held each frame and passes the total to the camera rig's
 * controller in one Move.
 */
#include "game/interaction/touch_pan.h"

#include "engine/engine.h"
#include "engine/ui/selectable.h"
#include "game/interaction/camera_controller.h"

namespace game {

void TouchPan::Start() {
  if (auto* rig = scene().Find("CameraRig")) camera_ = rig->GetComponent<CameraController>();
}

void TouchPan::Update() {
  if (!camera_) return;
  engine::Vec2 direction;
  for (const Arrow& arrow : arrows) {
    if (arrow.button && arrow.button->CurrentState() == engine::Selectable::State::Pressed)
      direction = direction + arrow.direction;
  }
  // Opposite arrows cancel out: (1, 0) and (-1, 0) give no call.
  if (direction.x != 0 || direction.y != 0) camera_->Move(direction.x, direction.y, 1);
}

}  // namespace game
