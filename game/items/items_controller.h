#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/core/spawn_controller.h"

namespace game {

class AdsController;
class Food;
class Item;
class ItemData;
class LabelsController;
class MoneyComponent;
class TaskController;

// Spawns, pools and pays out the pickups of the field, and makes a coin appear now and then.
class ItemsController : public SpawnController {
 public:
  LabelsController* labelsController = nullptr;
  AdsController* adsController = nullptr;
  TaskController* taskController = nullptr;
  MoneyComponent* moneyComponent = nullptr;
  std::vector<Item*> activeItems;
  std::vector<Food*> activeFood;
  float coinsSpawnTime = 60;
  float minCoinsSpawnTime = 30;
  float maxCoinsSpawnTime = 60;

  using SpawnController::SpawnPrefab;
  engine::GameObject* SpawnPrefab(const std::string& id, engine::Vec3 position,
                                  engine::Rotation rotation, bool gameLoaded) override;
  void DisableObject(engine::GameObject& obj) override;
  void CreateDictionary() override;

  // Pays a pickup out: its value times the bonus factor, in coins.
  void Collect(Item& item);
  // The nearest food no creature has chosen yet, or null.
  Food* GetNearestFood(engine::Vec3 position) const;
  void SpawnCoin();
  // The content record of a pickup id (null when the content lacks it).
  std::shared_ptr<ItemData> ItemDataOf(const std::string& id) const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void OnSave();

  std::unordered_map<std::string, std::shared_ptr<ItemData>> itemDataById_;
};

}  // namespace game
