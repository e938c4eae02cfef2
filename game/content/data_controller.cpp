/*
 * Gives a scene its own changeable copies of the shared content records and finds them by id. The
 * constructor copies the tables, Awake indexes them and the getters search only the indexes, so a
 * lookup before Awake misses, and records added to an array later need another CreateDictionaries
 * call.
 */
#include "game/content/data_controller.h"

#include "engine/core/shortened.h"
#include "engine/engine.h"
#include "game/core/utils.h"

namespace game {

namespace {

template <class T>
std::vector<std::shared_ptr<T>> FreshRecords(const std::vector<T>& authored) {
  std::vector<std::shared_ptr<T>> records;
  records.reserve(authored.size());
  for (const T& record : authored)
    records.push_back(std::make_shared<T>(record));
  return records;
}

}  // namespace

// An empty Content rather than null, because the other constructor and the level getters
// dereference it.
DataController::DataController() : DataController(std::make_shared<const Content>()) {}

// Members are initialised in declaration order, so content_ must stay declared after the tables:
// moved from earlier, `content` would be null while they still copy from it.
DataController::DataController(std::shared_ptr<const Content> content)
    : gameData(std::make_shared<GameData>(content->gameData.Clone())),
      itemData(FreshRecords(content->itemData)),
      plantData(FreshRecords(content->plantData)),
      objectData(FreshRecords(content->objectData)),
      miscData(FreshRecords(content->miscData)),
      taskData(FreshRecords(content->taskData)),
      content_(std::move(content)) {}

void DataController::Awake() {
  CreateDictionaries();
}

bool DataController::CreateDictionaries() {
  bool sound = true;
  auto index = [&](const auto& array, auto& dictionary, const char* table) {
    std::string duplicate;
    if (!Utils::ArrayToDictionary(array, dictionary, &duplicate)) {
      engine().log().Error(std::string("DataController found a second ") + table +
                           " record with id: " + duplicate);
      // Only the flag changes, so the remaining tables are still indexed and one call can report a
      // duplicate in each.
      sound = false;
    }
  };
  index(itemData, dictItems_, "item");
  index(plantData, dictPlants_, "plant");
  index(objectData, dictObjects_, "object");
  index(miscData, dictMisc_, "misc");
  return sound;
}

std::shared_ptr<ItemData> DataController::GetItemData(const std::string& key) const {
  if (auto it = dictItems_.find(key); it != dictItems_.end()) return it->second;
  engine().log().Warning("DataController misses following item key: " + engine::Shortened(key));
  return nullptr;
}

std::shared_ptr<PlantData> DataController::GetPlantData(const std::string& key) const {
  if (auto it = dictPlants_.find(key); it != dictPlants_.end()) return it->second;
  engine().log().Warning("DataController misses following plant key: " + engine::Shortened(key));
  return std::make_shared<PlantData>();
}

std::shared_ptr<ObjectData> DataController::GetObjectData(const std::string& key) const {
  if (auto it = dictObjects_.find(key); it != dictObjects_.end()) return it->second;
  engine().log().Warning("DataController misses following object key: " + engine::Shortened(key));
  return std::make_shared<ObjectData>();
}

// A miss is not logged here. The first record found ends the search even if its sprite name is
// empty, so an item without an icon hides an object with the same key.
std::string DataController::GetIcon(const std::string& key) const {
  if (auto it = dictItems_.find(key); it != dictItems_.end()) return it->second->guiSprite;
  if (auto it = dictObjects_.find(key); it != dictObjects_.end()) return it->second->guiSprite;
  if (auto it = dictMisc_.find(key); it != dictMisc_.end()) return it->second->guiSprite;
  return {};
}

}  // namespace game
