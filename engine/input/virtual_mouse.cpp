/*
 * Turns stick deflection into a pointer position, scaled by the time between updates and clamped
 * to the screen.
 */
#include "engine/input/virtual_mouse.h"

#include <algorithm>

namespace engine {

void VirtualMouse::SetPosition(Vec2 position) {
  position_ = {std::clamp(position.x, 0.0f, std::max(bounds_.x - 1, 0.0f)),
               std::clamp(position.y, 0.0f, std::max(bounds_.y - 1, 0.0f))};
}

void VirtualMouse::SetBounds(float width, float height) {
  bounds_ = {std::max(width, 1.0f), std::max(height, 1.0f)};
  // Shrinking the bounds can leave the old position outside them, so it is clamped again.
  SetPosition(position_);
}

void VirtualMouse::Update(Vec2 stick, double now) {
  if (stick == Vec2{}) {
    // A negative time marks a stopped clock; otherwise the idle time would count as movement.
    lastMotion_ = -1;
    return;
  }
  if (lastMotion_ < 0) {
    lastMotion_ = now;
    return;
  }
  const auto elapsed = static_cast<float>(now - lastMotion_);
  lastMotion_ = now;
  // Screen y grows downwards; the stick's up is positive.
  SetPosition({position_.x + stick.x * cursorSpeed * elapsed,
               position_.y - stick.y * cursorSpeed * elapsed});
}

}  // namespace engine
