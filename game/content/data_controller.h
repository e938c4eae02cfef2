#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/curve.h"
#include "engine/scene/behaviour.h"
#include "game/content/content.h"

namespace game {

// The content tables of a scene, on the object "DATA". Made from the loaded content with
// records of its own, indexed by id when the scene is created, and asked by every other part.
class DataController : public engine::Behaviour {
 public:
  // Empty tables (tests fill the arrays before the scene creates the indexes).
  DataController();
  explicit DataController(std::shared_ptr<const Content> content);

  std::shared_ptr<GameData> gameData;
  std::vector<std::shared_ptr<ItemData>> itemData;
  std::vector<std::shared_ptr<PlantData>> plantData;
  std::vector<std::shared_ptr<ObjectData>> objectData;
  // Consulted only for icons.
  std::vector<std::shared_ptr<ItemData>> miscData;
  std::vector<std::shared_ptr<TaskData>> taskData;

  // Rebuilds the four indexes. Two records of one table with the same id make the content
  // unusable: logged, and false (the index keeps the records before the second one).
  bool CreateDictionaries();

  // None (logged) for a key without a record.
  std::shared_ptr<ItemData> GetItemData(const std::string& key) const;
  // Never none: a key without a record is logged and answered with a new default record,
  // whose id is empty.
  std::shared_ptr<PlantData> GetPlantData(const std::string& key) const;
  std::shared_ptr<ObjectData> GetObjectData(const std::string& key) const;
  // The icon of the first record with that key, items first, then objects, then misc records;
  // empty when none has it.
  std::string GetIcon(const std::string& key) const;

  // The experience curve: level to the total experience needed for it (read-only content).
  const engine::Curve& GetLevelProgressing() const { return content_->levelProgressing; }
  int GetMaxLevel() const { return content_->MaxLevel(); }

 protected:
  void Awake() override;

 private:
  std::shared_ptr<const Content> content_;
  std::unordered_map<std::string, std::shared_ptr<ItemData>> dictItems_;
  std::unordered_map<std::string, std::shared_ptr<PlantData>> dictPlants_;
  std::unordered_map<std::string, std::shared_ptr<ObjectData>> dictObjects_;
  std::unordered_map<std::string, std::shared_ptr<ItemData>> dictMisc_;
};

}  // namespace game
