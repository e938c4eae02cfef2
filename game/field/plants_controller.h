#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/vec_int.h"
#include "game/core/enums.h"
#include "game/core/spawn_controller.h"

namespace engine {
class Image;
}

namespace game {

class AdsController;
class DataController;
class Flower;
class GameController;
class GridController;
class InventoryController;
class LabelsController;
class MoneyComponent;
class Plant;
class PlantData;

// Owns every plant, flower and weed of the field: plants the chosen seed where the shovel
// presses, keeps them in lists and cell tables, ticks them once a second, answers the
// creatures' searches and saves and restores them.
class PlantsController : public SpawnController {
 public:
  PlantsController();

  DataController* dataController = nullptr;
  GameController* gameController = nullptr;
  GridController* gridController = nullptr;
  InventoryController* inventoryController = nullptr;
  LabelsController* labelsController = nullptr;
  AdsController* adsController = nullptr;
  MoneyComponent* moneyComponent = nullptr;
  std::vector<std::string> unlockedPlants{"tomato"};
  // In play, in spawn order: plants (trees included), weeds and flowers.
  std::vector<Plant*> activePlants;
  std::vector<Plant*> activeWeeds;
  std::vector<Flower*> activeFlowers;
  // The need icons plants put into their bubbles (sprite names).
  std::string sunIcon = "need_sun";
  std::string waterIcon = "need_water";
  std::shared_ptr<PlantData> nextPlant;
  engine::Image* plantIcon = nullptr;
  engine::Event<Plant&> onPlantPlanted;
  float minWeedSpawnTime = 120;
  float maxWeedSpawnTime = 300;
  int weedMoneyValue = 5;
  float time = 0;
  std::string defaultPlant = "carrot";

  using SpawnController::SpawnPrefab;
  engine::GameObject* SpawnPrefab(const std::string& id, engine::Vec3 position,
                                  engine::Rotation rotation, bool gameLoaded) override;
  void DisableObject(engine::GameObject& obj) override;

  // Plants the chosen seed at a position, paying for it; null when nothing was planted.
  engine::GameObject* SpawnPrefab(engine::Vec3 position);
  bool CanSpawnAtPosition(engine::Vec3 position) const;
  void AddToGrid(Plant& plant, engine::Vec3 position);
  void RemoveFromGrid(Plant& plant);
  void SetNextPlant(const std::string& plantID);
  Plant* GetPlantOnGrid(engine::Vec2Int cell) const;
  bool HasWeedOnGrid(engine::Vec2Int cell) const;
  bool GridEmpty(engine::Vec2Int cell) const;
  std::shared_ptr<PlantData> GetPlantData(const std::string& id) const;
  // Refunds the price of a plant the player removed.
  void RemovedPlant(Plant& plant);

  Plant* GetPlantInRange(engine::Vec3 position, float range) const;
  Plant* GetWeedInRange(engine::Vec3 position, float range) const;
  Plant* GetRandomPlant() const;
  Flower* GetNearestFlower(engine::Vec3 position, bool nectarRequired) const;

  void LoadPlants();
  // The weeds' own life: one comes up every two to five minutes somewhere on the grid.
  void SpawnRandomWeed();
  void SpawnWeed(engine::Vec2Int cell);
  // Spreads a weed to a free neighbour, one cycle in four.
  void ExtendWeed(engine::Vec2Int cell);
  int GridWidth() const { return gridWidth_; }
  int GridHeight() const { return gridHeight_; }
  // Tells every plant in play the season.
  void OnNewSeason(Season season);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void OnSave();
  engine::Routine SpawnWeeds();
  template <class T>
  void GrowAll(std::vector<T*>& list);
  bool InTables(engine::Vec2Int cell) const;
  size_t Index(engine::Vec2Int cell) const {
    return static_cast<size_t>(cell.x) * gridHeight_ + cell.y;
  }
  Plant* PickInRange(const std::vector<Plant*>& list, engine::Vec3 position, float range) const;

  int gridWidth_ = 0;
  int gridHeight_ = 0;
  std::vector<Plant*> plantsGrid_;
  std::vector<Plant*> weedsGrid_;
};

}  // namespace game
