#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/math/vec_int.h"
#include "game/persistence/bug_save_data.h"
#include "game/persistence/enemy_save_data.h"
#include "game/persistence/farmer_save_data.h"
#include "game/persistence/inventory_item_data.h"
#include "game/persistence/item_save_data.h"
#include "game/persistence/land_data.h"
#include "game/persistence/pet_save_data.h"
#include "game/persistence/plant_save_data.h"

namespace game {

// The save record of one slot ("save.dat"). Lists hold shared records because a list of a base
// record may hold derived ones (flowers among the plants, bees among the pets, signs among the
// objects).
class SaveData {
 public:
  template <class T>
  using List = std::vector<std::shared_ptr<T>>;

  // (x, y) of the field's level size; z is dropped.
  void SetLevelSize(engine::Vec3Int size) {
    levelSizeX = size.x;
    levelSizeY = size.y;
  }
  engine::Vec3Int GetLevelSize() const { return {levelSizeX, levelSizeY, 0}; }

  bool newSave = true;  // never written to disk yet
  engine::DateTime saveTime;
  uint64_t playTime = 0;  // whole seconds played in this slot
  int32_t levelSizeX = 0;
  int32_t levelSizeY = 0;
  uint64_t money = 100;
  float experience = 0;
  int32_t level = 0;
  float gameTime = 0;
  int32_t gameDay = 0;
  List<InventoryItemData> inventoryItems;
  List<ItemSaveData> items;
  List<PlantSaveData> plants;
  List<PlantSaveData> weeds;
  List<PetSaveData> pets;
  List<FarmerSaveData> farmers;
  List<ObjectSaveData> objects;
  List<EnemySaveData> enemies;
  List<BugSaveData> bugs;
  List<LandData> lands;
  std::vector<std::string> completedTasks;  // claimed task ids, in claim order
};

}  // namespace game
