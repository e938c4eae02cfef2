/*
 * Scales a tree's fruit from its starting size towards growSize as time passes, and restores that
 * size on load.
 */
#include "game/field/tree.h"

#include <algorithm>

#include "engine/engine.h"
#include "game/content/plant_data.h"
#include "game/persistence/plant_save_data.h"

namespace game {

void Tree::Init() {
  Plant::Init();
  if (spritesParent) itemSpritesParent = spritesParent->FindChild("ItemSprites");
  if (itemSpritesParent) itemStartSize = itemSpritesParent->LocalScale();
}

void Tree::IncreaseItemSprites(float t) {
  if (!itemSpritesParent) return;
  t = std::clamp(t, 0.0f, 1.0f);
  // Linear blend: a start of 0.2 and a growSize of 1 give 0.6 at t = 0.5.
  itemSpritesParent->SetLocalScale(itemStartSize + (growSize - itemStartSize) * t);
}

void Tree::Load(const PlantSaveData& data) {
  Plant::Load(data);
  const float growTime = plantData->growTime.value;
  if (fullyGrown && growTime > 0) IncreaseItemSprites(elapsedTime / growTime);
}

}  // namespace game
