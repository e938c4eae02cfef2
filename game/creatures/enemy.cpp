/*
 * Runs a raider through waiting, flying to a plant, winding up and fleeing, with `state` deciding
 * what an arrival or an update means. CheckFindTarget starts a wait, its timer leads to
 * FindNewTarget, and reaching the plant starts the attack that picks it up. Losing all health
 * first makes the enemy flee empty-handed and pays the player. The target plant and the
 * subscription to its leaving play are taken and released together, through SetTargetPlant and
 * StopTargetingPlant. Load re-enters this cycle at the point the saved record describes.
 */
#include "game/creatures/enemy.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/physics/collider_2d.h"
#include "game/core/current_records.h"
#include "game/core/game_controller.h"
#include "game/core/utils.h"
#include "game/creatures/ai_movement.h"
#include "game/creatures/enemies_controller.h"
#include "game/creatures/health_component.h"
#include "game/field/plant.h"
#include "game/field/plants_controller.h"
#include "game/interaction/my_cursor.h"
#include "game/persistence/enemy_save_data.h"
#include "game/persistence/statistics_data.h"
#include "game/presentation/effects/flash_component.h"
#include "game/presentation/effects/shake_component.h"
#include "game/presentation/hud/health_bar.h"
#include "game/presentation/labels/labels_controller.h"
#include "game/progression/ads_controller.h"

namespace game {

void Enemy::Init() {
  AI::Init();
  if (auto* controller = scene().Find("GameController")) {
    gameController = controller->GetComponent<GameController>();
    plantsController = controller->GetComponent<PlantsController>();
    enemiesController = controller->GetComponent<EnemiesController>();
    labelsController = controller->GetComponent<LabelsController>();
    adsController = controller->GetComponent<AdsController>();
  }
  flashComponent = gameObject().GetComponent<FlashComponent>();
  if (auto* camera = scene().Find("Main Camera"))
    cameraShake = camera->GetComponent<ShakeComponent>();
  if (auto* bar = gameObject().FindChild("WorldHealthBar"))
    healthBar = bar->GetComponent<HealthBar>();
  if (healthBar && healthComponent) {
    Listen(healthComponent->onHealthChange,
           [this](float amount, float maxAmount, float change, float percentage) {
             healthBar->OnHealthChange(amount, maxAmount, change, percentage);
           });
  }
}

void Enemy::Reset(bool gameLoaded) {
  AI::Reset(gameLoaded);
  if (collider) collider->SetEnabled(true);
  carryPlant = false;
  reloadTimer = 0;
  findTargetTime = 0;
  StopWaitFindTarget();
  state = AIState::Idle;
  // A loaded enemy starts no wait here, as Load decides whether it flees, waits or goes for its
  // saved plant.
  if (!gameLoaded) CheckFindTarget();
}

void Enemy::CheckFindTarget() {
  // An enemy that is fleeing or has no health left must not start a new raid.
  if (state == AIState::Flee || !healthComponent || healthComponent->Health() <= 0) return;
  findTargetTime = engine().random().Range(minFindTargetTime, maxFindTargetTime);
  if (findTargetTime <= 0) {
    FindNewTarget();
    return;
  }
  WaitFindTarget();
  if (aiMovement) aiMovement->StartState();
}

void Enemy::FindNewTarget() {
  SetTargetPlant(plantsController ? plantsController->GetRandomPlant() : nullptr);
}

void Enemy::SetTargetPlant(Plant* plant) {
  // Releasing first keeps one target and one subscription at a time, and also covers a null plant,
  // which leaves the enemy wandering unless it is fleeing.
  StopTargetingPlant();
  if (plant) {
    targetPlant = plant;
    onPlantDisabled = plant->onPlantDisabled.Subscribe([this] { OnPlantDisabled(); });
    plant->Targeted(this);
    state = AIState::Move;
    if (aiMovement) aiMovement->MoveTo(plant->Position(), range);
  } else if (state != AIState::Flee && aiMovement) {
    aiMovement->Wander();
  }
}

void Enemy::StopTargetingPlant() {
  if (!targetPlant) return;
  // Dropped before the plant is told, so nothing the release sets off can come back as
  // OnPlantDisabled.
  onPlantDisabled = {};
  targetPlant->StopTargeted();
  targetPlant = nullptr;
}

void Enemy::OnPlantDisabled() {
  StopTargetingPlant();
  FindNewTarget();
}

// `findTargetTime` keeps the drawn length while `findTargetTimer` counts down, so an enemy with a
// wait of 45 is left to its timer here.
void Enemy::OneSecondUpdate() {
  // A crow restored with a target keeps a wait of 0, so without one it looks every second.
  if (!targetPlant && state != AIState::Flee && findTargetTime <= 0) FindNewTarget();
}

void Enemy::Update() {
  AI::Update();
  const float deltaTime = engine().time().deltaTime;
  if (findTargetTimer >= 0) {
    findTargetTimer -= deltaTime;
    if (findTargetTimer < 0) {
      // Marks the wait as over before searching, so that the timer fires once.
      StopWaitFindTarget();
      FindNewTarget();
    }
  }
  if (state == AIState::Attack) AttackUpdate();
}

// Arrival means different things by state: at a plant the attack begins, a wanderer gets another
// random point, and a fleeing enemy leaves play. An idle one stays as it is, and the remaining
// cases look for a new target.
void Enemy::OnReachedDestination() {
  switch (state) {
    case AIState::Move:
      if (targetPlant) {
        StartAttack();
        return;
      }
      break;
    case AIState::Idle:
      return;
    case AIState::Wander:
      if (aiMovement)
        aiMovement->MoveTo(
            Utils::GetRandomLocationInLevel(engine().random(), GameController::levelBounds));
      return;
    case AIState::Flee:
      // Only an enemy carrying its plant off still has a target here, since ScaredOff lets go of
      // it. The local copy is needed because StopTargetingPlant clears the field.
      if (Plant* prey = targetPlant) {
        // Let go of it first: its leaving play must not send this crow after another plant.
        StopTargetingPlant();
        prey->Drop();
        prey->DisableObject();
      }
      DisableObject();
      return;
    default:
      break;
  }
  FindNewTarget();
}

void Enemy::StartAttack() {
  state = AIState::Attack;
  // Starting from 0 gives the full wind-up: with a `reloadTime` of 3, the plant is picked up about
  // three seconds after landing.
  reloadTimer = 0;
  if (aiMovement) aiMovement->SetIsMoving(false);
}

void Enemy::AttackUpdate() {
  reloadTimer += engine().time().deltaTime;
  if (reloadTimer >= reloadTime) {
    Attack();
    reloadTimer -= reloadTime;
  }
}

void Enemy::Attack() {
  if (state != AIState::Attack || !aiMovement) return;
  if (targetPlant) {
    // The plant is attached before the flight starts, and stays the target so that it can be
    // removed when the enemy gets away.
    PickUpPlant();
    aiMovement->Flee();
  } else {
    aiMovement->Wander();
  }
}

void Enemy::PickUpPlant() {
  // Relies on Attack having checked that there is a target.
  targetPlant->PickedUp();
  // Carried off: it travels with the crow.
  targetPlant->gameObject().SetParent(&gameObject());
  // Tells GetSaveData not to record the carried plant as a target.
  carryPlant = true;
}

void Enemy::OnClick(MyCursor& cursor) {
  // A tool without a value has nothing to hit with.
  if (cursor.value) ReceiveDamage(cursor.Value());
}

void Enemy::ReceiveDamage(float value) {
  if (flashComponent) flashComponent->StartFlash();
  if (cameraShake) cameraShake->AddMultiplier(0.1f);
  const float bonus = adsController ? adsController->GetMultiplierBonus() : 1.0f;
  // The bonus scales damage as well as rewards: a tool value of 2 with a bonus of 1.5 does 3.
  if (healthComponent) healthComponent->DoDamage(value * bonus, DamageType::Player);
}

void Enemy::SetHealth(float health) {
  if (!healthComponent) return;
  // The maximum stays the template's, so the bar shows what a multiplied start leaves.
  healthComponent->SetHealth(health, false, false);
  // Health 5 of 10 fills half the bar; 15 of 10 would give 1.5 and is held at 1.
  if (healthBar)
    healthBar->SetBar(std::clamp(health / healthComponent->MaxHealth(), 0.0f, 1.0f), false);
}

void Enemy::OnDie() {
  // A crow already fleeing, scared or with its prey, cannot be scared again.
  if (state != AIState::Flee) ScaredOff();
}

void Enemy::ScaredOff() {
  // Fleeing comes first, so OnDie already refuses a second scare while the rewards are being paid.
  if (aiMovement) aiMovement->Flee();
  StopTargetingPlant();
  if (gameController) gameController->ReceiveExperiencePoints(gameObject().Position(), xp);
  if (auto* statistics = CurrentRecords::Statistics()) statistics->EnemyScared(id, 1);
  if (enemiesController) enemiesController->ScaredOff(this);
  // A wait left running would end in mid-flight and send the enemy after a plant again.
  StopWaitFindTarget();
}

void Enemy::DisableObject() {
  if (disabled) return;
  AI::DisableObject();
  if (enemiesController) {
    enemiesController->DisableObject(gameObject());
  } else {
    gameObject().SetActive(false);
  }
  // Frees the plant and ends the subscription, which could otherwise wake an enemy that is out of
  // play.
  StopTargetingPlant();
  StopWaitFindTarget();
}

std::shared_ptr<EnemySaveData> Enemy::GetSaveData() const {
  engine::Vec2Int cell{0, 0};
  // (0, 0) is written when there is no target or the plant is already being carried.
  if (targetPlant && !carryPlant) cell = targetPlant->gridPosition;
  return std::make_shared<EnemySaveData>(id, gameObject().Position(), gameObject().WorldRotation(),
                                         healthComponent ? healthComponent->Health() : 0.0f, cell.x,
                                         cell.y, findTargetTime);
}

void Enemy::Load(const EnemySaveData& data) {
  if (data.health <= 0) {
    // Scared and fleeing when saved: it flees again, and the scare it was paid for is not
    // paid twice (a fleeing crow cannot be scared).
    if (aiMovement) aiMovement->Flee();
    SetHealth(0);
    return;
  }
  SetHealth(data.health);
  const engine::Vec2Int cell = data.GetPlantGridPosition();
  if (cell == engine::Vec2Int{0, 0}) {
    // The saved value is the full length drawn, not what was left of it, so the wait starts over.
    findTargetTime = data.findTargetTime;
    if (findTargetTime <= 0) {
      FindNewTarget();
    } else {
      WaitFindTarget();
      if (aiMovement) aiMovement->StartState();
    }
  } else {
    // If the plant is gone, the enemy wanders, and with its wait still at 0 from Reset,
    // OneSecondUpdate goes on searching.
    SetTargetPlant(plantsController ? plantsController->GetPlantOnGrid(cell) : nullptr);
  }
}

}  // namespace game
