#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/physics_2d.h"
#include "game/items/world_object.h"

namespace engine {
class Collider2D;
}

namespace game {

// Frightens the crows near it: once every `timeToScare` seconds it hurts every enemy within
// `range`, so a crow that stays is driven off after a few seconds without the player's help.
class Scarecrow : public WorldObject {
 public:
  float time = 0;
  float timeToScare = 1;
  float range = 3;
  // The physics layers searched; the crows' layer must be among them.
  uint32_t layerMask = engine::kAllLayers;
  float damage = 1;

  // Hurts every enemy in reach now; how many it hurt.
  int Scare();

 protected:
  void Update() override;

 private:
  std::vector<engine::Collider2D*> hits_;
};

}  // namespace game
