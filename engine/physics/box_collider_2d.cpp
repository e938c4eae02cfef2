/*
 * Builds the box outline in the object's frame; absolute half sizes stay valid under a mirroring
 * scale, while the offset flips with it.
 */
#include "engine/physics/box_collider_2d.h"

#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = size;
  ShapeChanged();
}

Shape2D BoxCollider2D::LocalShape() const {
  const Vec2 scale = gameObject().LocalScale();
  Shape2D shape;
  shape.kind = Shape2D::Kind::Box;
  shape.centre = {Offset().x * scale.x, Offset().y * scale.y};
  shape.halfSize = {std::abs(size_.x * scale.x) * 0.5f, std::abs(size_.y * scale.y) * 0.5f};
  return shape;
}

}  // namespace engine
