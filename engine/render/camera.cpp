/*
 * Converts between world units and screen pixels for a view centred on the camera's object. Both
 * directions share PixelsPerUnit and undo each other: one subtracts the centre, turns back and
 * scales, the other reverses those steps. The camera is known to the graphics service only while
 * enabled.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "engine/render/graphics.h"

namespace engine {

namespace {
Vec2 Turn(Vec2 v, float degrees) {
  if (degrees == 0) return v;
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

float Camera::Aspect() const {
  return pixelHeight_ > 0 ? static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_)
                          : 1.0f;
}

float Camera::PixelsPerUnit() const {
  // The floor keeps a zero or negative size from dividing by zero or mirroring the picture. At 720
  // pixels and size 3 this gives 120 per unit.
  const float size = std::max(orthographicSize, 1e-4f);
  return static_cast<float>(pixelHeight_) * 0.5f / size;
}

Bounds Camera::ViewBounds() const {
  const Vec3 centre = gameObject().Position();
  Vec2 half{orthographicSize * Aspect(), orthographicSize};
  const float degrees = gameObject().WorldRotation().degrees;
  if (degrees != 0) {
    // Two neighbouring corners are enough, since the others mirror them. Half size (5, 3) turned
    // 90 degrees gives (-3, 5) and (3, 5), so the box becomes (3, 5).
    const Vec2 a = Turn(half, degrees);
    const Vec2 b = Turn({half.x, -half.y}, degrees);
    half = {std::max(std::abs(a.x), std::abs(b.x)), std::max(std::abs(a.y), std::abs(b.y))};
  }
  return {{centre.x, centre.y, 0}, {half.x, half.y, 0}};
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
  const Vec3 centre = gameObject().Position();
  const Vec2 view =
      Turn({world.x - centre.x, world.y - centre.y}, -gameObject().WorldRotation().degrees);
  const float ppu = PixelsPerUnit();
  // Screen y grows downwards, so the view's y is subtracted: at 120 pixels per unit and height
  // 720, one unit above the centre lands at 240.
  return {static_cast<float>(pixelWidth_) * 0.5f + view.x * ppu,
          static_cast<float>(pixelHeight_) * 0.5f - view.y * ppu, world.z};
}

Vec3 Camera::ScreenToWorld(Vec3 screen) const {
  const Vec3 centre = gameObject().Position();
  const float ppu = PixelsPerUnit();
  const Vec2 view{(screen.x - static_cast<float>(pixelWidth_) * 0.5f) / ppu,
                  (static_cast<float>(pixelHeight_) * 0.5f - screen.y) / ppu};
  const Vec2 world = Turn(view, gameObject().WorldRotation().degrees);
  return {centre.x + world.x, centre.y + world.y, screen.z};
}

void Camera::SetPixelSize(int width, int height) {
  // At least one pixel each way keeps the scale above zero, which ScreenToWorld divides by.
  pixelWidth_ = std::max(width, 1);
  pixelHeight_ = std::max(height, 1);
}

void Camera::OnEnable() {
  engine().graphics().AddCamera(*this);
}
void Camera::OnDisable() {
  engine().graphics().RemoveCamera(*this);
}

}  // namespace engine
