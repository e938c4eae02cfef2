/*
 * Builds the circle outline in the object's frame: the offset scales per axis, but the radius
 * takes the larger absolute scale, so (-3, 2) triples it.
 */
#include "engine/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

Shape2D CircleCollider2D::LocalShape() const {
  const Vec2 scale = gameObject().LocalScale();
  Shape2D shape;
  shape.kind = Shape2D::Kind::Circle;
  shape.centre = {Offset().x * scale.x, Offset().y * scale.y};
  shape.radius = std::abs(radius_) * std::max(std::abs(scale.x), std::abs(scale.y));
  return shape;
}

}  // namespace engine
