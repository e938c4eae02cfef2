#include "game/items/scarecrow.h"

#include "engine/engine.h"
#include "engine/physics/circle_collider_2d.h"
#include "game/creatures/enemies_controller.h"
#include "game/creatures/enemy.h"

namespace game {

void Scarecrow::Init() {
  WorldObject::Init();
  if (auto* controller = scene().Find("GameController"))
    enemiesController = controller->GetComponent<EnemiesController>();
}

void Scarecrow::Update() {
  time += engine().time().deltaTime;
  if (time > timeToScare) {
    time -= timeToScare;
    Scare();
  }
}

// The few enemies in play are asked directly: a circle query would go through the hundreds of
// plants around every scarecrow of a big field each second.
int Scarecrow::Scare() {
  if (!enemiesController) return 0;
  const engine::Vec2 centre = gameObject().Position().XY();
  inReach_.clear();
  for (Enemy* enemy : enemiesController->activeEnemies) {
    if (enemy->disabled) continue;
    // Within reach as soon as its outline touches the circle.
    const auto* outline = enemy->gameObject().GetComponent<engine::CircleCollider2D>();
    const float reach = range + (outline ? outline->Radius() : 0.0f);
    const engine::Vec2 offset = enemy->gameObject().Position().XY() - centre;
    if (offset.x * offset.x + offset.y * offset.y <= reach * reach) inReach_.push_back(enemy);
  }
  // Hurt after the search: a hurt enemy may leave the controller's list.
  for (Enemy* enemy : inReach_)
    enemy->ReceiveDamage(damage);
  return static_cast<int>(inReach_.size());
}

}  // namespace game
