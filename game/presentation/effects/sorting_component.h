#pragma once

#include "engine/render/sorting_group.h"
#include "engine/scene/game_object.h"

namespace game {

// Draws things lower on the screen in front of things higher up: the draw order of the
// thing's sorting group follows its height, one step per 0.01 world units.
class SortingComponent : public engine::Behaviour, private engine::TransformListener {
 public:
  engine::SortingGroup* sortingGroup = nullptr;

  // The draw order becomes `offset` plus the height's share, now and whenever it moves.
  void SetSortingOrder(int offset);
  int Offset() const { return offset_; }
  static int OrderForHeight(float y);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The order only changes when the thing moves, so it is kept up to date then rather than
  // recomputed for every still plant every frame.
  void OnTransformChanged() override;
  void Apply();

  int offset_ = 0;
};

}  // namespace game
