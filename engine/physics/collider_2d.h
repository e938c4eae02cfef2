#pragma once

#include <cstdint>
#include <optional>

#include "engine/math/vec.h"
#include "engine/physics/shape_2d.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"

class b2Fixture;

namespace engine {

class Physics2D;
class Rigidbody2D;

// An outline of its object in the physics world, for trigger contacts, solid contacts and the
// point and circle queries. It is in the world while it is active and enabled, follows its object
// wherever that is moved, and rides the Rigidbody2D of the same object when there is one. A
// collider without a body is static: two static colliders never meet, so a trigger that must
// notice plants or built objects needs a Rigidbody2D (kinematic is enough).
class Collider2D : public Behaviour, private TransformListener {
 public:
  ~Collider2D() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool isTrigger);
  // Its own layer when one was set, else its object's (read at the time of asking).
  int Layer() const;
  void SetLayer(int layer);
  void UseObjectLayer() { layer_.reset(); }
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  // The body it rides; none for a static collider or one outside the world.
  Rigidbody2D* AttachedRigidbody() const { return body_; }
  bool InWorld() const { return fixture_ != nullptr; }

 protected:
  explicit Collider2D(Vec2 offset) : offset_(offset) {}
  // The outline in its object's frame: offset and size scaled by the object's scale.
  virtual Shape2D LocalShape() const = 0;
  // Subclasses call this when their size changes.
  void ShapeChanged();

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class Physics2D;

  void OnTransformChanged() override;

  Physics2D* physics_ = nullptr;  // set when first in the world
  b2Fixture* fixture_ = nullptr;
  Rigidbody2D* body_ = nullptr;
  Shape2D shape_;        // in the body's frame, or in the world when static
  int groundBody_ = -1;  // which of the world's static bodies holds a static collider
  uint64_t serial_ = 0;  // order of first entry into the world, for stable query results
  bool dirty_ = false;
  bool isTrigger_ = false;
  std::optional<int> layer_;
  Vec2 offset_;
};

}  // namespace engine
