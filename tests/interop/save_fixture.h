/*
 * Builds fixed save records in memory, with no clock, random or file input, so that repeated calls
 * give equal values. FixtureSave fills a whole save, and ManyPlants starts from it and swaps only
 * the plant list. The save and the slot table take their time from the same helper, so the two
 * agree. Each call allocates its own records, so changing one result leaves the next call's
 * untouched. A value changed here has to change in the peer's fixture too.
 */
#pragma once

// The records that tests/interop/peer/Peer.cs builds as its fixture, built the same way here
// (the benchmark uses them too).

#include <memory>
#include <string>

#include "game/persistence/bee_save_data.h"
#include "game/persistence/flower_save_data.h"
#include "game/persistence/save_data.h"
#include "game/persistence/save_info_data.h"
#include "game/persistence/sign_save_data.h"
#include "game/persistence/statistics_data.h"

namespace sunpatch_test {

inline engine::DateTime FixtureSaveTime() {
  // The result is dereferenced unchecked, which relies on these constants forming a valid date.
  return *engine::DateTime::FromCivil(2025, 3, 14, 15, 9, 26, 5358979,
                                      engine::DateTime::Kind::Local);
}

// Puts the record on the z = 0 plane and hands the trailing arguments on in order, so they must
// follow the order of T's own constructor.
template <class T, class... Args>
std::shared_ptr<T> Placed(const char* id, float x, float y, float r, Args... args) {
  return std::make_shared<T>(id, engine::Vec3{x, y, 0}, engine::Rotation{r}, args...);
}

inline game::SaveData FixtureSave() {
  using namespace game;
  SaveData s;
  s.newSave = false;
  s.saveTime = FixtureSaveTime();
  s.playTime = 3723;
  s.levelSizeX = 24;
  s.levelSizeY = 16;
  // Too large for 32 bits (the unsigned limit is 4294967295), so a narrowed money field would show
  // up as a different value.
  s.money = 123456789012ULL;
  s.experience = 1234.5f;
  s.level = 7;
  s.gameTime = 431.25f;
  s.gameDay = 12;
  // Two ids are not ASCII, so byte and character counts differ: "ü" takes two bytes in UTF-8 and
  // the sunflower four.
  s.inventoryItems = {std::make_shared<InventoryItemData>("carrot_seed", 5),
                      std::make_shared<InventoryItemData>("tomate_grün", 2),
                      std::make_shared<InventoryItemData>("🌻_seed", 1)};
  s.items = {Placed<ItemSaveData>("coin", 1.5f, -2.25f, 0),
             Placed<ItemSaveData>("carrot", -0.5f, 3.75f, 0)};
  // The flower sits between two plain plants and takes one more argument, so both the order and
  // the concrete type of each entry matter.
  s.plants = {
      Placed<PlantSaveData>("carrot", 1.25f, 2.5f, 0, 0.5f, 0.75f, 0.25f, false, 12.5f, 1),
      Placed<FlowerSaveData>("sunflower", -3.5f, 0.5f, 0, 1.0f, 0.125f, 0.0f, true, 60.0f, 0, true),
      Placed<PlantSaveData>("tomato", 4.75f, -1.25f, 0, 0.0625f, 0.0f, 0.0f, true, 0.0f, 3)};
  s.weeds = {Placed<PlantSaveData>("weed", 2.25f, 2.25f, 0, 0.0f, 0.0f, 0.0f, false, 7.5f, 0)};
  s.pets = {Placed<PetSaveData>("dog", 0.5f, 0.5f, 180, true, 3),
            Placed<BeeSaveData>("bee", -1.0f, 1.0f, 45, false, 0, 4, -3)};
  s.farmers = {Placed<FarmerSaveData>("farmer", 3.0f, 3.0f, 270)};
  s.objects = {Placed<ObjectSaveData>("fence", 5.0f, 5.0f, 90),
               Placed<SignSaveData>("sign", 6.0f, 5.0f, 0, 2),
               Placed<ObjectSaveData>("beehive", 4.0f, -3.0f, 0)};
  s.enemies = {Placed<EnemySaveData>("crow", -6.0f, 7.0f, 315, 2.5f, 3, 4, 1.75f)};
  s.bugs = {Placed<BugSaveData>("butterfly", 1.0f, -1.0f, 0, 42)};
  // Only the first entry names std::pair; the list's element type is deduced from it, and bare
  // braces alone would not compile.
  for (auto [x, y] : {std::pair{0, 0}, {-1, 2}, {3, -4}, {5, 5}, {6, 6}}) {
    s.lands.push_back(std::make_shared<LandData>(x, y));
  }
  s.completedTasks = {"plant_carrots", "collect_ñandú"};
  return s;
}

inline game::StatisticsData FixtureStatistics() {
  game::StatisticsData s;
  s.collectedMoney = 77;
  s.spendMoney = 88;
  auto fill = [](game::CountMap& map, std::initializer_list<std::pair<const char*, int>> entries) {
    for (auto [key, value] : entries)
      map.Set(key, value);
  };
  // Tomato is listed with 0 rather than left out, so a key with a zero count is part of the
  // fixture.
  fill(s.plantsPlanted, {{"carrot", 12}, {"tomato", 0}, {"sunflower", 3}});
  fill(s.plantsStolen, {{"carrot", 1}, {"weed", 4}});
  fill(s.itemsAmount, {{"coin", 250}, {"carrot", 9}, {"honey", 0}, {"tomate_grün", 2}});
  fill(s.objectsBuild, {{"fence", 0}, {"sign", 0}});
  fill(s.bugsCaught, {{"butterfly", 2}});
  // 2147483647 is the largest 32-bit signed value; adding one more would overflow.
  fill(s.miscStats, {{"coins_collected", 2147483647}, {"coins_spend", 1000}});
  return s;
}

inline game::SaveInfoData FixtureSlotTable() {
  game::SaveInfoData t;
  t.slots[1] = game::SaveSlotInfo{FixtureSaveTime()};
  return t;
}

// The fixture's save with `count` plants in place of its own, every tenth a flower: the save
// that Peer.cs's ManyPlants builds.
inline game::SaveData ManyPlants(int count) {
  game::SaveData s = FixtureSave();
  s.plants.clear();
  // The count must not be negative, since the cast would turn it into a huge size and reserve
  // would throw.
  s.plants.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    // The id and the record type vary independently: i = 10 gives a flower with the id "tomato"
    // (10 % 3 is 1) at (5, -2.5), with 10 % 4 = 2 as its later argument.
    const char* id = i % 3 == 0 ? "carrot" : "tomato";
    const engine::Vec3 at{i * 0.5f, i * -0.25f, 0};
    if (i % 10 == 0) {
      s.plants.push_back(
          std::make_shared<game::FlowerSaveData>(id, at, engine::Rotation{}, 0.5f, 0.25f, 0.0f,
                                                 false, static_cast<float>(i), i % 4, true));
    } else {
      s.plants.push_back(std::make_shared<game::PlantSaveData>(
          id, at, engine::Rotation{}, 0.5f, 0.25f, 0.0f, false, static_cast<float>(i), i % 4));
    }
  }
  return s;
}

}  // namespace sunpatch_test
