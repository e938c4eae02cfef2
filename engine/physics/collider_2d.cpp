/*
 * Ties a collider to the physics world: enabling adds it and listens for its object's moves,
 * disabling undoes both. Moves and shape changes only mark it dirty, and the world reads the new
 * outline later.
 */
#include "engine/physics/collider_2d.h"

#include "engine/engine.h"
#include "engine/physics/physics_2d.h"

namespace engine {

Collider2D::~Collider2D() {
  // physics_ stays set after disabling, so events still queued for this collider are cleared too.
  if (physics_) physics_->DropCollider(*this);
}

void Collider2D::SetTrigger(bool isTrigger) {
  if (isTrigger_ == isTrigger) return;
  isTrigger_ = isTrigger;
  // Contacts change kind: end them all and let the next step find them again.
  if (fixture_) physics_->RebuildCollider(*this);
}

int Collider2D::Layer() const {
  return layer_ ? *layer_ : gameObject().Layer();
}

void Collider2D::SetLayer(int layer) {
  layer_ = layer;
}

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::ShapeChanged() {
  if (fixture_) physics_->MarkDirty(*this);
}

void Collider2D::OnEnable() {
  physics_ = &engine().physics();
  gameObject().AddTransformListener(*this);
  physics_->AddCollider(*this);
}

void Collider2D::OnDisable() {
  gameObject().RemoveTransformListener(*this);
  physics_->RemoveCollider(*this);
}

void Collider2D::OnTransformChanged() {
  if (fixture_) physics_->MarkDirty(*this);
}

}  // namespace engine
