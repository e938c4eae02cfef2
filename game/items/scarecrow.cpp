/*
 * Counts up game time and, whenever it passes timeToScare, damages the enemies that a circle
 * search finds around the scarecrow.
 */
#include "game/items/scarecrow.h"

#include "engine/engine.h"
#include "engine/physics/collider_2d.h"
#include "game/creatures/enemy.h"

namespace game {

void Scarecrow::Update() {
  time += engine().time().deltaTime;
  if (time > timeToScare) {
    // Keeps the overshoot, so late frames do not stretch the average interval.
    time -= timeToScare;
    Scare();
  }
}

int Scarecrow::Scare() {
  engine().physics().OverlapCircleAll(gameObject().Position().XY(), range, hits_, layerMask);
  int hurt = 0;
  for (engine::Collider2D* hit : hits_) {
    auto* enemy = hit->gameObject().GetComponent<Enemy>();
    // An enemy already leaving takes no more.
    if (!enemy || enemy->disabled) continue;
    enemy->ReceiveDamage(damage);
    ++hurt;
  }
  return hurt;
}

}  // namespace game
