#pragma once

#include <string>
#include <vector>

#include "game/core/spawn_controller.h"

namespace game {

class AdsController;
class Bug;
class CursorController;
class LabelsController;
class MoneyComponent;

// Lets butterflies in on a timer once the player owns the net, keeps the ones in play and
// saves them with the life they have left.
class BugsController : public SpawnController {
 public:
  CursorController* cursorController = nullptr;
  LabelsController* labelsController = nullptr;
  AdsController* adsController = nullptr;
  MoneyComponent* moneyComponent = nullptr;
  std::vector<Bug*> activeBugs;
  bool gameStart = false;
  float time = 0;
  float spawnTime = 10;
  int maxBugs = 3;
  bool netUnlocked = false;

  using SpawnController::SpawnPrefab;
  engine::GameObject* SpawnPrefab(const std::string& id, engine::Vec3 position,
                                  engine::Rotation rotation, bool gameLoaded) override;
  void DisableObject(engine::GameObject& obj) override;
  // Pays the catch: a count in the statistics and, for a bug worth something, coins.
  void Caught(Bug& bug);
  void TrySpawn();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void OnSave();
};

}  // namespace game
