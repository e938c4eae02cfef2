#pragma once

#include "game/core/enums.h"
#include "game/core/spawn_object.h"

namespace engine {
class Collider2D;
}

namespace game {

class AIMovement;
class HealthComponent;
class MyCursor;

// Base of every creature on the field. Wires its movement, health and pointer input once and
// routes their events to the hooks below; a kind overrides the hooks it cares about (what to
// aim for, what arrival means, what a hit does) and leaves the movement to AIMovement.
class AI : public SpawnObject {
 public:
  // The state a new instance starts in is the template's.
  AIState state = AIState::Idle;
  AIMovement* aiMovement = nullptr;
  engine::Collider2D* collider = nullptr;
  HealthComponent* healthComponent = nullptr;
  // Seconds toward the next one-second tick.
  float time = 0;
  float startHealth = 3;

  void Init() override;
  void Reset(bool gameLoaded) override;
  void DisableObject() override;

  virtual void SetHealth(float health);
  virtual void OneSecondUpdate() {}
  virtual void FindNewTarget() {}
  virtual void OnReachedDestination();
  virtual void OnMoveChange(bool /*isMoving*/) {}
  virtual void OnHealthChange(float /*amount*/, float /*maxAmount*/, float /*change*/,
                              float /*percentage*/) {}
  virtual void OnClick(MyCursor& /*cursor*/) {}
  virtual void OnDie() { DisableObject(); }

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace game
