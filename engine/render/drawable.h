#pragma once

#include <cstdint>
#include <string_view>

#include "engine/math/vec.h"
#include "engine/scene/behaviour.h"

namespace engine {

class DrawContext;

// "Default" in Graphics::kDefaultLayers.
inline constexpr int kDefaultSortingLayer = 3;

// The base of everything that shows in the world: a sorting layer and an order within it, and
// optionally sorting by height (lower on the screen in front). While active and enabled it is
// known to the graphics service, which asks it for its draw items when a frame is drawn.
class Drawable : public Behaviour {
 public:
  int sortingLayer = kDefaultSortingLayer;  // an index from Graphics::SortingLayer
  int sortingOrder = 0;
  // Within the same layer and order, things lower in the world draw in front.
  bool sortByY = false;

  // Looks the layer up by name ("Ground", "Default", ...); the object must be in a scene.
  void SetSortingLayer(std::string_view name);

  // Appends this frame's items; called only while a frame is being drawn.
  virtual void Emit(DrawContext& context) = 0;

 protected:
  // Subclasses that override these call them too.
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Graphics;
  friend class DrawContext;
  size_t registryIndex_ = 0;
  uint64_t sequence_ = 0;  // registration order, the last tie-breaker
};

// The product of the local scales from the object up to its root.
Vec2 WorldScale(const GameObject& object);

}  // namespace engine
