#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

// A circle around its object's position (plus the offset); the object's larger scale sizes it.
class CircleCollider2D : public Collider2D {
 public:
  explicit CircleCollider2D(float radius = 0.5f, Vec2 offset = {})
      : Collider2D(offset), radius_(radius) {}

  float Radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  Shape2D LocalShape() const override;

 private:
  float radius_;
};

}  // namespace engine
