#pragma once

#include <vector>

#include "game/core/spawn_controller.h"

namespace game {

class AdsController;
class Enemy;
class EnemySaveData;
class GameController;
class LabelsController;
class MoneyComponent;
class PlantsController;

// Sends crows at the field: from the start of play, every two minutes up to two at a time on a
// ring around the field, never more than `maxEnemies` in play. Pays the scare reward, and
// saves and restores the crows.
class EnemiesController : public SpawnController {
 public:
  EnemiesController();

  AdsController* adsController = nullptr;
  LabelsController* labelsController = nullptr;
  MoneyComponent* moneyComponent = nullptr;
  GameController* gameController = nullptr;
  PlantsController* plantsController = nullptr;
  std::vector<Enemy*> activeEnemies;
  bool gameStart = false;
  float time = 0;
  float spawnTime = 120;
  float spawnRadius = 20;
  int spawnAmount = 1;
  int maxEnemies = 5;
  float healthMultiplier = 1;

  using SpawnController::SpawnPrefab;
  engine::GameObject* SpawnPrefab(const std::string& id, engine::Vec3 position,
                                  engine::Rotation rotation, bool gameLoaded) override;
  void DisableObject(engine::GameObject& obj) override;

  void SpawnEnemies();
  engine::Vec3 GetSpawnPosition();
  // Pays a crow's scare: its value times the bonus, rounded halves to even.
  void ScaredOff(Enemy* enemy);
  void LoadEnemies();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void OnSave();
  // Why a saved enemy cannot be restored, or null when it can.
  const char* Fault(const EnemySaveData& data) const;
};

}  // namespace game
