#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/vec_int.h"
#include "game/core/spawn_controller.h"

namespace engine {
class Image;
}

namespace game {

class DataController;
class GameController;
class GridController;
class LabelsController;
class MoneyComponent;
class ObjectData;
class ObjectSaveData;
class PlantsController;
class WorldObject;

// Builds, pools and saves the objects of the field: one object per cell, never on a cell with
// a plant or a weed. The hammer builds the selected object for its price; the Remove tool
// takes one away for a full refund. Fences link with the fences beside them.
class ObjectsController : public SpawnController {
 public:
  ObjectsController();

  DataController* dataController = nullptr;
  GameController* gameController = nullptr;
  GridController* gridController = nullptr;
  PlantsController* plantsController = nullptr;
  LabelsController* labelsController = nullptr;
  MoneyComponent* moneyComponent = nullptr;
  // In play, in spawn order.
  std::vector<WorldObject*> activeObjects;
  std::shared_ptr<ObjectData> nextObject;
  engine::Image* objectIcon = nullptr;

  // An empty or unknown id selects nothing.
  void SetNextObject(const std::string& objectID);
  bool CanSpawnAtPosition(engine::Vec3 position) const;
  // Builds the selected object at a position, paying for it; null when nothing was built.
  engine::GameObject* SpawnPrefab(engine::Vec3 position);
  using SpawnController::SpawnPrefab;
  engine::GameObject* SpawnPrefab(const std::string& id, engine::Vec3 position,
                                  engine::Rotation rotation, bool gameLoaded) override;
  // Refunds the price of an object the player removed.
  void RemovedObject(WorldObject& object);
  void DisableObject(engine::GameObject& obj) override;

  WorldObject* GetObjectOnGridPosition(engine::Vec2Int cell) const;
  bool GridEmpty(engine::Vec2Int cell) const { return GetObjectOnGridPosition(cell) == nullptr; }

  void LoadObjects();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnSave();
  void Play(engine::Vec3 position, const char* clip);
  void AddToGrid(WorldObject& object, engine::Vec3 position);
  void SpawnFence(WorldObject& object);
  // A saved record the field cannot take: unknown, not a number, or off the grid.
  bool Acceptable(const ObjectSaveData& data) const;
  bool InTables(engine::Vec2Int cell) const {
    return cell.x >= 0 && cell.x < gridWidth_ && cell.y >= 0 && cell.y < gridHeight_;
  }
  size_t Index(engine::Vec2Int cell) const {
    return static_cast<size_t>(cell.x) * gridHeight_ + cell.y;
  }

  int gridWidth_ = 0;
  int gridHeight_ = 0;
  std::vector<WorldObject*> objectsGrid_;
};

}  // namespace game
