/*
 * Connects a creature's movement, health and pointer components to overridable hooks. Init finds
 * the components and subscribes, Reset readies them for each spawn, and DisableObject shuts down
 * collider and movement, by default also on death through OnDie. A component may be absent, so its
 * pointer is checked before use. Update turns frame time into OneSecondUpdate ticks.
 */
#include "game/creatures/ai.h"

#include "engine/engine.h"
#include "engine/physics/collider_2d.h"
#include "game/core/game_controller.h"
#include "game/core/utils.h"
#include "game/creatures/ai_movement.h"
#include "game/creatures/health_component.h"
#include "game/interaction/interact_component.h"

namespace game {

void AI::Awake() {
  if (!initiliazed) Init();
}

void AI::Init() {
  SpawnObject::Init();
  collider = gameObject().GetComponent<engine::Collider2D>();
  aiMovement = gameObject().GetComponent<AIMovement>();
  if (aiMovement) {
    Listen(aiMovement->onReachDestination, [this] { OnReachedDestination(); });
    Listen(aiMovement->onMoveChange, [this](bool isMoving) { OnMoveChange(isMoving); });
  }
  healthComponent = gameObject().GetComponent<HealthComponent>();
  if (healthComponent) {
    // Set before the listeners below attach, so nothing it raises reaches the hooks during setup.
    healthComponent->SetMaxHealth(startHealth);
    Listen(healthComponent->onHealthChange,
           [this](float amount, float maxAmount, float change, float percentage) {
             OnHealthChange(amount, maxAmount, change, percentage);
           });
    Listen(healthComponent->onDestroyed, [this] { OnDie(); });
  }
  // A tool reaches a creature both by a click and by every hover tick while it rests on it.
  if (auto* interact = gameObject().GetComponent<InteractComponent>()) {
    Listen(interact->OnClick, [this](MyCursor& cursor) { OnClick(cursor); });
    Listen(interact->OnMouseOver, [this](MyCursor& cursor) { OnClick(cursor); });
  }
}

void AI::Reset(bool gameLoaded) {
  SpawnObject::Reset(gameLoaded);
  if (aiMovement) aiMovement->Reset();
  if (healthComponent) SetHealth(healthComponent->MaxHealth());
}

void AI::DisableObject() {
  SpawnObject::DisableObject();
  if (collider) collider->SetEnabled(false);
  if (aiMovement) aiMovement->Disable();
}

void AI::SetHealth(float health) {
  if (healthComponent) healthComponent->SetHealth(health, false, true);
}

void AI::OnReachedDestination() {
  if (!aiMovement) return;
  // AIMovement::Idle raises the arrival event too, so without an override a creature entering Idle
  // goes straight on to wander.
  aiMovement->Wander();
  if (state == AIState::Wander || state == AIState::Flee)
    aiMovement->MoveTo(
        Utils::GetRandomLocationInLevel(engine().random(), GameController::levelBounds));
}

void AI::Update() {
  time += engine().time().deltaTime;
  // One tick at most, however long the frame was.
  if (time > 1) {
    // The remainder is kept: 0.9 plus a frame of 0.3 gives 1.2, one tick, and 0.2 toward the next.
    time -= 1;
    OneSecondUpdate();
  }
}

}  // namespace game
