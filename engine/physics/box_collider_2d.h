#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

// A box of the given full size around its object's position (plus the offset), turned with the
// object and stretched by its scale.
class BoxCollider2D : public Collider2D {
 public:
  explicit BoxCollider2D(Vec2 size = {1, 1}, Vec2 offset = {}) : Collider2D(offset), size_(size) {}

  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size);

 protected:
  Shape2D LocalShape() const override;

 private:
  Vec2 size_;
};

}  // namespace engine
