/*
 * Ties a drawable's registration with the graphics service to its being enabled, and multiplies
 * scales up the parent chain.
 */
#include "engine/render/drawable.h"

#include "engine/engine.h"
#include "engine/render/graphics.h"

namespace engine {

void Drawable::SetSortingLayer(std::string_view name) {
  sortingLayer = engine().graphics().SortingLayer(name);
}

void Drawable::OnEnable() {
  engine().graphics().AddDrawable(*this);
}
void Drawable::OnDisable() {
  engine().graphics().RemoveDrawable(*this);
}

// Only scales are combined, parent rotations are ignored. A negative scale carries through: -1
// under a parent of 2 gives -2.
Vec2 WorldScale(const GameObject& object) {
  Vec2 scale = object.LocalScale();
  for (const GameObject* up = object.Parent(); up; up = up->Parent()) {
    scale = {scale.x * up->LocalScale().x, scale.y * up->LocalScale().y};
  }
  return scale;
}

}  // namespace engine
