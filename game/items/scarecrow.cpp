#include "game/items/scarecrow.h"

#include "engine/engine.h"
#include "engine/physics/collider_2d.h"

namespace game {

void Scarecrow::Update() {
  time += engine().time().deltaTime;
  if (time > timeToScare) {
    time -= timeToScare;
    Scare();
  }
}

int Scarecrow::Scare() {
  engine().physics().OverlapCircleAll(gameObject().Position().XY(), range, hits_, layerMask);
  int hurt = 0;
  for (engine::Collider2D* hit : hits_) {
    if (&hit->gameObject() != &gameObject() && Hurt(hit->gameObject())) ++hurt;
  }
  return hurt;
}

bool Scarecrow::Hurt(engine::GameObject& /*target*/) {
  // The crows take their damage here once they can be hurt.
  return false;
}

}  // namespace game
