#pragma once

#include <memory>

#include "engine/core/event.h"
#include "game/creatures/ai.h"

namespace game {

class AdsController;
class EnemiesController;
class EnemySaveData;
class FlashComponent;
class GameController;
class HealthBar;
class LabelsController;
class Plant;
class PlantsController;
class ShakeComponent;

// A creature that raids the field: waits, picks an untargeted plant, lands just short of it,
// winds up and flies off the level with it. Hitting it until its health is gone drives it off
// without its prey, for experience and coins, paid once.
class Enemy : public AI {
 public:
  GameController* gameController = nullptr;
  PlantsController* plantsController = nullptr;
  EnemiesController* enemiesController = nullptr;
  LabelsController* labelsController = nullptr;
  AdsController* adsController = nullptr;
  FlashComponent* flashComponent = nullptr;
  ShakeComponent* cameraShake = nullptr;
  HealthBar* healthBar = nullptr;
  Plant* targetPlant = nullptr;
  float reloadTime = 3;
  float reloadTimer = 0;
  float range = 0.2f;
  float xp = 1;
  float enemyValue = 1;
  float findTargetTime = 0;
  float minFindTargetTime = 30;
  float maxFindTargetTime = 60;
  // The running wait before looking for a plant: seconds left, or below 0 when none runs.
  float findTargetTimer = -1;
  bool carryPlant = false;

  void Init() override;
  void Reset(bool gameLoaded) override;
  void SetHealth(float health) override;
  void OneSecondUpdate() override;
  void FindNewTarget() override;
  void DisableObject() override;
  void OnReachedDestination() override;
  void OnClick(MyCursor& cursor) override;
  void OnDie() override;

  virtual void Load(const EnemySaveData& data);
  virtual void CheckFindTarget();
  virtual void AttackUpdate();
  virtual void StartAttack();
  virtual void Attack();
  virtual void ScaredOff();
  virtual void PickUpPlant();
  virtual void OnPlantDisabled();
  virtual std::shared_ptr<EnemySaveData> GetSaveData() const;

  void SetTargetPlant(Plant* plant);
  void StopTargetingPlant();
  // The one way damage reaches an enemy: the player's tools and the scarecrow.
  void ReceiveDamage(float value);
  bool WaitingForTarget() const { return findTargetTimer >= 0; }

 protected:
  void Update() override;

 private:
  void WaitFindTarget() { findTargetTimer = findTargetTime; }
  void StopWaitFindTarget() { findTargetTimer = -1; }

  engine::Subscription onPlantDisabled;
};

}  // namespace game
