/*
 * Keeps the links between neighbouring fences and picks the sprite from them. SideOf finds the
 * slot for a neighbour, AttachFence and DetachFence write it, and UpdateSprite turns the four
 * slots into a mask and the mask into a sprite name. Links are plain pointers, so a fence leaving
 * play first has its neighbours drop theirs.
 */
#include "game/items/fence.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"

namespace game {

void Fence::Init() {
  WorldObject::Init();
  if (auto* base = gameObject().FindChild("Base"))
    baseRenderer = base->GetComponent<engine::SpriteRenderer>();
}

// For a fence at (3, 5), one at (4, 5) has dx 1 and gets the east slot; one at (3, 4) has dy -1
// and gets the south slot.
Fence** Fence::SideOf(const Fence& other) {
  const int dx = other.gridPosition.x - gridPosition.x;
  const int dy = other.gridPosition.y - gridPosition.y;
  if (dx == 1) return &attachtedEast;
  if (dx == -1) return &attachtedWest;
  if (dy == 1) return &attachtedNorth;
  if (dy == -1) return &attachtedSouth;
  return nullptr;
}

void Fence::AttachFence(Fence& fence, bool alreadyExists) {
  Fence** side = SideOf(fence);
  if (!side) return;
  *side = &fence;
  UpdateSprite();
  // Passing false stops the other fence from linking back in turn, which would recurse without
  // end.
  if (alreadyExists) fence.AttachFence(*this, false);
}

void Fence::DetachFence(Fence& fence) {
  Fence** side = SideOf(fence);
  if (!side) return;
  *side = nullptr;
  UpdateSprite();
}

// Links to north and south give 1 + 4 = 5, and so fence5.
int Fence::Mask() const {
  return (attachtedNorth ? kNorth : 0) | (attachtedEast ? kEast : 0) |
         (attachtedSouth ? kSouth : 0) | (attachtedWest ? kWest : 0);
}

const std::string& Fence::SpriteFor(int mask) const {
  switch (mask) {
    // A single link north or south uses the same straight piece as both together.
    case 1:
    case 4:
    case 5:
      return fence5;
    case 3:
      return fence3;
    case 6:
      return fence6;
    case 7:
      return fence7;
    case 9:
      return fence9;
    case 11:
      return fence11;
    case 12:
      return fence12;
    case 13:
      return fence13;
    case 14:
      return fence14;
    case 15:
      return fence15;
    default:
      // Alone, or linked east, west or both ways: the piece that runs east to west.
      return fence10;
  }
}

void Fence::UpdateSprite() {
  if (baseRenderer) baseRenderer->SetSprite(SpriteFor(Mask()));
}

void Fence::DisableObject() {
  if (disabled) return;
  // Must run before the slots are cleared below, since they are the only way to reach the
  // neighbours.
  for (Fence* linked : {attachtedNorth, attachtedEast, attachtedSouth, attachtedWest}) {
    if (linked) linked->DetachFence(*this);
  }
  attachtedNorth = attachtedEast = attachtedSouth = attachtedWest = nullptr;
  UpdateSprite();
  WorldObject::DisableObject();
}

}  // namespace game
