/*
 * Turns an object's height in the camera's view into a tilt on each physics step and shows it by
 * shrinking the object's vertical scale.
 */
#include "game/presentation/effects/billboard.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"

namespace game {

float Billboard::TiltFor(float cameraY, float ownY, float orthographicSize) {
  if (orthographicSize <= 0) return 0;
  // With the camera at 10, a size of 5 and the object at 7.5, f is 0.75 and the tilt -45 degrees.
  const float f = std::clamp((cameraY - ownY) / orthographicSize * 0.5f + 0.5f, 0.0f, 1.0f);
  return -60.0f * f;
}

void Billboard::Awake() {
  uprightScaleY_ = gameObject().LocalScale().y;
}

void Billboard::FixedUpdate() {
  const engine::Camera* camera = engine().graphics().MainCamera();
  if (!camera) return;
  tilt_ = TiltFor(camera->gameObject().Position().y, gameObject().Position().y,
                  camera->orthographicSize);
  engine::Vec2 scale = gameObject().LocalScale();
  // Computed from the height kept in Awake, so the shrinking does not add up over steps.
  scale.y = uprightScaleY_ * std::cos(tilt_ * std::numbers::pi_v<float> / 180.0f);
  gameObject().SetLocalScale(scale);
}

}  // namespace game
