#pragma once

#include <string>

#include "game/items/world_object.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// A fence piece: links with the fences on its four sides and shows the piece that joins them.
class Fence : public WorldObject {
 public:
  // The sides of the link mask, as the dump and the art name them.
  static constexpr int kNorth = 1;
  static constexpr int kEast = 2;
  static constexpr int kSouth = 4;
  static constexpr int kWest = 8;

  engine::SpriteRenderer* baseRenderer = nullptr;
  Fence* attachtedNorth = nullptr;
  Fence* attachtedEast = nullptr;
  Fence* attachtedSouth = nullptr;
  Fence* attachtedWest = nullptr;
  // The pieces, named after the sides they join (1 north + 2 east + 4 south + 8 west).
  std::string fence10 = "fence10";
  std::string fence5 = "fence5";
  std::string fence3 = "fence3";
  std::string fence6 = "fence6";
  std::string fence9 = "fence9";
  std::string fence12 = "fence12";
  std::string fence7 = "fence7";
  std::string fence11 = "fence11";
  std::string fence13 = "fence13";
  std::string fence14 = "fence14";
  std::string fence15 = "fence15";

  void Init() override;
  void DisableObject() override;

  // Links `fence` on the side where it lies; with `alreadyExists` the other links back.
  void AttachFence(Fence& fence, bool alreadyExists);
  void DetachFence(Fence& fence);
  void UpdateSprite();
  int Mask() const;
  // The piece shown for a link mask.
  const std::string& SpriteFor(int mask) const;

 private:
  // The link slot on the side where `other` lies; null when it is not beside this fence.
  Fence** SideOf(const Fence& other);
};

}  // namespace game
