/*
 * Holds move requests and velocity for the physics world, which reads them as a friend when it
 * steps. Enabling starts listening to the object's transform and joins the world; disabling undoes
 * both. A kinematic velocity lives in velocity_ alone, while a dynamic one is also handed to the
 * Box2D body.
 */
#include "engine/physics/rigidbody_2d.h"

#include <box2d/box2d.h>

#include "engine/engine.h"
#include "engine/physics/physics_2d.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() {
  if (physics_) physics_->DropBody(*this);
}

void Rigidbody2D::MovePosition(Vec2 position) {
  if (!body_) return;
  hasMove_ = true;
  movePosition_ = position;
}

void Rigidbody2D::MoveRotation(Rotation rotation) {
  if (!body_) return;
  hasTurn_ = true;
  moveDegrees_ = rotation.degrees;
}

Vec2 Rigidbody2D::Velocity() const {
  if (type_ == BodyType::Kinematic || !body_) return velocity_;
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  velocity_ = velocity;
  if (body_ && type_ == BodyType::Dynamic) body_->SetLinearVelocity({velocity.x, velocity.y});
}

bool Rigidbody2D::IsAwake() const {
  return body_ && body_->IsAwake();
}

void Rigidbody2D::OnEnable() {
  physics_ = &engine().physics();
  gameObject().AddTransformListener(*this);
  physics_->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  gameObject().RemoveTransformListener(*this);
  // Otherwise a request made before disabling would still be pending once the body is enabled
  // again.
  hasMove_ = false;
  hasTurn_ = false;
  physics_->RemoveBody(*this);
}

void Rigidbody2D::OnTransformChanged() {
  if (body_) physics_->MarkDirty(*this);
}

}  // namespace engine
