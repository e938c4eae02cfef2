/*
 * Sets the sorting group's order from the object's world height at Awake, on a new offset and on
 * transform changes.
 */
#include "game/presentation/effects/sorting_component.h"

namespace game {

int SortingComponent::OrderForHeight(float y) {
  // The cast cuts toward zero: a height of 1.239 gives -123, and -0.5 gives 50.
  return static_cast<int>(-100.0f * y);
}

void SortingComponent::Awake() {
  sortingGroup = gameObject().GetComponent<engine::SortingGroup>();
  if (!sortingGroup) sortingGroup = &gameObject().AddComponent<engine::SortingGroup>();
  gameObject().AddTransformListener(*this);
  Apply();
}

void SortingComponent::OnDestroy() {
  // Otherwise the object would keep a listener that no longer exists.
  gameObject().RemoveTransformListener(*this);
}

void SortingComponent::SetSortingOrder(int offset) {
  offset_ = offset;
  Apply();
}

void SortingComponent::OnTransformChanged() {
  Apply();
}

void SortingComponent::Apply() {
  if (sortingGroup)
    sortingGroup->sortingOrder = offset_ + OrderForHeight(gameObject().Position().y);
}

}  // namespace game
