#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/behaviour.h"

namespace engine {

class Scene;

// Hears of every change to an object's world transform, made on the object itself or on one of
// its ancestors. The physics world mirrors colliders this way instead of polling them all.
class TransformListener {
 public:
  virtual void OnTransformChanged() = 0;

 protected:
  ~TransformListener() = default;
};

// A named node of the scene tree: a transform relative to its parent, an active flag, a layer,
// and the behaviours attached to it. Children are owned by their parent, roots by the scene.
class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Scene& GetScene() const { return *scene_; }

  // Tree
  GameObject* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
  GameObject& CreateChild(std::string name);
  // Moves this object under `parent` (or to the roots when null), keeping its world position.
  void SetParent(GameObject* parent);
  // Moves this object after its siblings: in the interface it is drawn over them and hit
  // before them.
  void SetAsLastSibling();
  // Finds a descendant by a path of names relative to this object, "Scroll View/Viewport".
  GameObject* Find(std::string_view path) const;
  GameObject* FindChild(std::string_view name) const;
  std::string Path() const;

  // Transform. Rotation is in degrees about the view axis; scale is per axis.
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 position) {
    localPosition_ = position;
    TransformChanged();
  }
  Rotation LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Rotation rotation) {
    localRotation_ = rotation;
    TransformChanged();
  }
  Vec2 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec2 scale) {
    localScale_ = scale;
    TransformChanged();
  }
  Vec3 Position() const;
  void SetPosition(Vec3 position);
  Rotation WorldRotation() const;
  void SetRotation(Rotation rotation);
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  // A listener stays until removed; remove it before it goes away.
  void AddTransformListener(TransformListener& listener);
  void RemoveTransformListener(TransformListener& listener);

  // Activity
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  // Keeps this root object alive through scene changes.
  void DontDestroyOnLoad() { persistent_ = true; }
  bool Persistent() const { return persistent_; }
  // Destroys this object and its subtree at the end of the frame.
  void Destroy();
  bool Destroying() const { return destroying_; }

  // Behaviours
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Behaviour, T>);
    auto behaviour = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *behaviour;
    Attach(std::move(behaviour));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& behaviour : behaviours_) {
      if (auto* found = dynamic_cast<T*>(behaviour.get())) return found;
    }
    return nullptr;
  }
  // The first behaviour of type T on the descendant at `path`; null when either is missing.
  template <class T>
  T* GetComponentAt(std::string_view path) const {
    const GameObject* object = Find(path);
    return object ? object->GetComponent<T>() : nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (auto* own = GetComponent<T>()) return own;
    for (const auto& child : children_) {
      if (!includeInactive && !child->ActiveSelf()) continue;
      if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    for (const auto& behaviour : behaviours_) {
      if (auto* found = dynamic_cast<T*>(behaviour.get())) out.push_back(found);
    }
    for (const auto& child : children_) {
      if (includeInactive || child->ActiveSelf())
        child->GetComponentsInChildren(out, includeInactive);
    }
  }
  const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours_; }
  // The interface's parts of this object (the first of each kind), found once when they are
  // attached: the interface is laid out and walked every frame.
  RectTransform* UiRect() const { return uiRect_; }
  Text* UiText() const { return uiText_; }
  bool HasGraphic() const { return hasGraphic_; }
  bool ClipsChildren() const { return clipsChildren_; }

 private:
  friend class Scene;

  void Attach(std::unique_ptr<Behaviour> behaviour);
  void RefreshActiveInHierarchy();
  void TransformChanged();
  void CountListeners(int delta);

  Scene* scene_;
  std::string name_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  RectTransform* uiRect_ = nullptr;
  Text* uiText_ = nullptr;
  bool hasGraphic_ = false;
  bool clipsChildren_ = false;
  Vec3 localPosition_;
  Rotation localRotation_;
  Vec2 localScale_{1, 1};
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  bool destroying_ = false;
  int layer_ = 0;
  std::vector<TransformListener*> transformListeners_;
  // Listeners on this object and below it, so that a move skips the branches nobody hears.
  int listenersInSubtree_ = 0;
};

}  // namespace engine
