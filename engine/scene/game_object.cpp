/*
 * Keeps a tree of nodes that store only local transforms; world position and rotation are worked
 * out on request by walking up the parents. A setter that takes world values converts them to
 * local ones, then TransformChanged tells listeners down the subtree. Active state works the other
 * way: each node caches it, and RefreshActiveInHierarchy pushes changes down, waking or stopping
 * behaviours through the Scene. A node is owned by its parent's child list or the scene's root
 * list, so reordering and reparenting must carry the owning pointer along.
 */
#include "engine/scene/game_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/scene.h"

namespace engine {

namespace {
// Positive degrees turn counter-clockwise: (1, 0) by 90 gives about (0, 1). Zero returns the input
// exactly, with no trigonometry or rounding.
Vec2 Rotate(Vec2 v, float degrees) {
  if (degrees == 0) return v;
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::CreateChild(std::string name) {
  return scene_->CreateObject(std::move(name), this);
}

void GameObject::SetParent(GameObject* parent) {
  if (parent == parent_ || parent == this) return;
  // The world pose has to be read while the old parent is still linked; SetPosition and
  // SetRotation below turn it into local values under the new one. Local scale is left as it is.
  const Vec3 world = Position();
  const Rotation worldRotation = WorldRotation();
  auto& siblings = scene_->SiblingsOf(*this);
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const auto& sibling) { return sibling.get() == this; });
  // Take ownership out before erasing the slot, or the erase would delete this object.
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  // The whole subtree's listeners move with it, so the old ancestors lose that count and the new
  // ones gain it.
  const int listeners = listenersInSubtree_;
  if (parent_) parent_->CountListeners(-listeners);
  parent_ = parent;
  if (parent_) parent_->CountListeners(listeners);
  (parent ? parent->children_ : scene_->roots_).push_back(std::move(self));
  SetPosition(world);
  SetRotation(worldRotation);
  RefreshActiveInHierarchy();
}

void GameObject::SetAsLastSibling() {
  auto& siblings = scene_->SiblingsOf(*this);
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const auto& sibling) { return sibling.get() == this; });
  // Rotating by one keeps the others in order: moving B in A, B, C, D gives A, C, D, B.
  if (it != siblings.end()) std::rotate(it, it + 1, siblings.end());
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
  }
  return nullptr;
}

// An empty path gives this object itself. For "A/B" the first pass steps to child A and leaves
// "B", and the second finds B. With siblings of the same name only the first is followed, even if
// the rest of the path exists under another.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty() && current) {
    const size_t slash = path.find('/');
    current = current->FindChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

// Scale, then turn, then shift. With this object at (10, 0), turned 90 degrees and scaled by 2,
// local (1, 0) becomes (2, 0), then (0, 2), then world (10, 2).
Vec3 GameObject::TransformPoint(Vec3 local) const {
  const Vec3 position = Position();
  const Vec2 scaled{local.x * localScale_.x, local.y * localScale_.y};
  const Vec2 turned = Rotate(scaled, WorldRotation().degrees);
  return {position.x + turned.x, position.y + turned.y, position.z + local.z};
}

// Undoes TransformPoint in reverse order: shift, turn back, unscale. An axis with zero scale gives
// 0 instead of dividing by zero.
Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
  const Vec3 position = Position();
  const Vec2 turned =
      Rotate({world.x - position.x, world.y - position.y}, -WorldRotation().degrees);
  const float sx = localScale_.x == 0 ? 0 : turned.x / localScale_.x;
  const float sy = localScale_.y == 0 ? 0 : turned.y / localScale_.y;
  return {sx, sy, world.z - position.z};
}

Vec3 GameObject::Position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void GameObject::SetPosition(Vec3 position) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
  TransformChanged();
}

Rotation GameObject::WorldRotation() const {
  return parent_ ? Rotation{parent_->WorldRotation().degrees + localRotation_.degrees}
                 : localRotation_;
}

void GameObject::SetRotation(Rotation rotation) {
  localRotation_ =
      parent_ ? Rotation{rotation.degrees - parent_->WorldRotation().degrees} : rotation;
  TransformChanged();
}

void GameObject::AddTransformListener(TransformListener& listener) {
  transformListeners_.push_back(&listener);
  CountListeners(1);
}

// An unknown listener returns before the count is touched, which keeps the counts equal to the
// entries held. A listener added twice needs removing twice.
void GameObject::RemoveTransformListener(TransformListener& listener) {
  auto it = std::find(transformListeners_.begin(), transformListeners_.end(), &listener);
  if (it == transformListeners_.end()) return;
  transformListeners_.erase(it);
  CountListeners(-1);
}

void GameObject::CountListeners(int delta) {
  for (GameObject* object = this; object; object = object->parent_) {
    object->listenersInSubtree_ += delta;
  }
}

void GameObject::TransformChanged() {
  if (listenersInSubtree_ == 0) return;
  // Listeners only take note; none of them changes the tree while being told.
  for (TransformListener* listener : transformListeners_)
    listener->OnTransformChanged();
  for (const auto& child : children_)
    child->TransformChanged();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Scene::ChangeGuard guard(*scene_);
  RefreshActiveInHierarchy();
}

// An unchanged result ends the walk, since the children depend on this flag alone from above.
// Under an inactive parent, SetActive therefore only records the wish. The flag is stored before
// the behaviours are visited because Scene::Activate reads it.
void GameObject::RefreshActiveInHierarchy() {
  const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_) && !destroying_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (const auto& behaviour : behaviours_) {
    if (now) {
      scene_->Activate(*behaviour);
    } else {
      scene_->Deactivate(*behaviour);
    }
  }
  for (const auto& child : children_)
    child->RefreshActiveInHierarchy();
}

void GameObject::Destroy() {
  scene_->QueueDestroy(*this);
}

// The back pointer and the list entry must be in place before OnAttached, which reads both and may
// run Awake at once.
void GameObject::Attach(std::unique_ptr<Behaviour> behaviour) {
  behaviour->gameObject_ = this;
  if (!uiRect_) uiRect_ = behaviour->AsRectTransform();
  if (!uiText_) uiText_ = behaviour->AsText();
  hasGraphic_ = hasGraphic_ || behaviour->AsGraphic() != nullptr;
  clipsChildren_ = clipsChildren_ || behaviour->AsScrollList() != nullptr;
  behaviours_.push_back(std::move(behaviour));
  scene_->OnAttached(*behaviours_.back());
}

}  // namespace engine
