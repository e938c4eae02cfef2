/*
 * Moves outlines between frames and tests them against circles. Placed carries an outline into the
 * outer frame, and OverlapsCircle reduces each kind to one comparison of squared distances, so no
 * square root is needed.
 */
#include "engine/physics/shape_2d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

Vec2 Turn(Vec2 v, float degrees) {
  if (degrees == 0) return v;
  const float c = std::cos(degrees * kRadiansPerDegree);
  const float s = std::sin(degrees * kRadiansPerDegree);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Shape2D Shape2D::Placed(Vec2 position, float turnDegrees) const {
  Shape2D placed = *this;
  placed.centre = position + Turn(centre, turnDegrees);
  placed.degrees = degrees + turnDegrees;
  return placed;
}

bool Shape2D::OverlapsCircle(Vec2 circleCentre, float circleRadius) const {
  const Vec2 d = circleCentre - centre;
  if (kind == Kind::Circle) {
    const float reach = radius + circleRadius;
    return d.x * d.x + d.y * d.y <= reach * reach;
  }
  // In the box's own frame the nearest point of the box is the clamped centre.
  const Vec2 local = Turn(d, -degrees);
  const Vec2 nearest{std::clamp(local.x, -halfSize.x, halfSize.x),
                     std::clamp(local.y, -halfSize.y, halfSize.y)};
  // With half size (2, 1) and a local centre of (3, 1), the nearest point is (2, 1) and the gap
  // (1, 0), so radius 1 just touches. A centre inside leaves no gap.
  const Vec2 gap = local - nearest;
  return gap.x * gap.x + gap.y * gap.y <= circleRadius * circleRadius;
}

}  // namespace engine
