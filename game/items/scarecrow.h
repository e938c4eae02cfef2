#pragma once

#include <vector>

#include "game/items/world_object.h"

namespace game {

class Enemy;
class EnemiesController;

// Frightens the crows near it: once every `timeToScare` seconds it hurts every enemy within
// `range`, so a crow that stays is driven off after a few seconds without the player's help.
class Scarecrow : public WorldObject {
 public:
  EnemiesController* enemiesController = nullptr;
  float time = 0;
  float timeToScare = 1;
  float range = 3;
  float damage = 1;

  void Init() override;
  // Hurts every enemy in reach now; how many it hurt.
  int Scare();

 protected:
  void Update() override;

 private:
  std::vector<Enemy*> inReach_;
};

}  // namespace game
