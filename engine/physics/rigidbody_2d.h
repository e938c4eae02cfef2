#pragma once

#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"

class b2Body;

namespace engine {

class Collider2D;
class Physics2D;

// Dynamic bodies are pushed by solid contacts and keep their velocity. Kinematic bodies move only
// as asked (move requests, or their velocity), push dynamic bodies aside and pass through
// everything else. Both report trigger contacts with every other collider, static ones included.
enum class BodyType { Dynamic, Kinematic };

// Puts the colliders of its object on one moving body. Move requests are carried out by the next
// physics step, after which the object stands where the body went; setting the object's transform
// directly teleports the body. A request asks for at most 2 units and 90 degrees per step; a
// longer one arrives over several steps.
class Rigidbody2D : public Behaviour, private TransformListener {
 public:
  explicit Rigidbody2D(BodyType type = BodyType::Kinematic) : type_(type) {}
  ~Rigidbody2D() override;

  BodyType Type() const { return type_; }
  // Where the body is now; a move request shows only after the step.
  Vec2 Position() const { return gameObject().Position().XY(); }
  Rotation WorldRotation() const { return gameObject().WorldRotation(); }

  // Asks the next physics step to bring the body to a world position / rotation. The turn is the
  // difference of the two angles as given, so pass continuous angles. Ignored outside the world.
  void MovePosition(Vec2 position);
  void MoveRotation(Rotation rotation);
  // World units per second. A kinematic body keeps the velocity set here; a dynamic one's changes
  // with its contacts. A move request overrides it for its step only.
  Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);

  bool InWorld() const { return body_ != nullptr; }
  // False once the body has rested long enough to be left out of the steps.
  bool IsAwake() const;

 protected:
  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class Physics2D;

  void OnTransformChanged() override;

  BodyType type_;
  Physics2D* physics_ = nullptr;  // set when first in the world
  b2Body* body_ = nullptr;
  size_t index_ = 0;  // place in the world's list of bodies
  std::vector<Collider2D*> colliders_;
  Vec2 velocity_;
  bool hasMove_ = false;
  bool hasTurn_ = false;
  Vec2 movePosition_;
  float moveDegrees_ = 0;
  // A dynamic body's own motion, put back after a step that carried out a request.
  Vec2 heldVelocity_;
  float heldSpin_ = 0;
  bool dirty_ = false;
  // Pose last exchanged with the object, so that resting bodies write nothing back.
  Vec2 syncedPosition_;
  float syncedRadians_ = 0;
};

}  // namespace engine
