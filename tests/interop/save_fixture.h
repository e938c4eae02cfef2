#pragma once

// The records that tests/interop/peer/Peer.cs builds as its fixture, built the same way here,
// and a comparison of records that names every member that differs.

#include <gtest/gtest.h>

#include <bit>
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
  return *engine::DateTime::FromCivil(2025, 3, 14, 15, 9, 26, 5358979,
                                      engine::DateTime::Kind::Local);
}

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
  s.money = 123456789012ULL;
  s.experience = 1234.5f;
  s.level = 7;
  s.gameTime = 431.25f;
  s.gameDay = 12;
  s.inventoryItems = {std::make_shared<InventoryItemData>("carrot_seed", 5),
                      std::make_shared<InventoryItemData>("tomate_grün", 2),
                      std::make_shared<InventoryItemData>("🌻_seed", 1)};
  s.items = {Placed<ItemSaveData>("coin", 1.5f, -2.25f, 0),
             Placed<ItemSaveData>("carrot", -0.5f, 3.75f, 0)};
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
  fill(s.plantsPlanted, {{"carrot", 12}, {"tomato", 0}, {"sunflower", 3}});
  fill(s.plantsStolen, {{"carrot", 1}, {"weed", 4}});
  fill(s.itemsAmount, {{"coin", 250}, {"carrot", 9}, {"honey", 0}, {"tomate_grün", 2}});
  fill(s.objectsBuild, {{"fence", 0}, {"sign", 0}});
  fill(s.bugsCaught, {{"butterfly", 2}});
  fill(s.miscStats, {{"coins_collected", 2147483647}, {"coins_spend", 1000}});
  return s;
}

inline game::SaveInfoData FixtureSlotTable() {
  game::SaveInfoData t;
  t.slots[1] = game::SaveSlotInfo{FixtureSaveTime()};
  return t;
}

// ---- Comparison ---------------------------------------------------------------------------

inline void ExpectSameFloat(float a, float b, const std::string& where) {
  EXPECT_EQ(std::bit_cast<uint32_t>(a), std::bit_cast<uint32_t>(b))
      << where << ": " << a << " vs " << b;
}

inline void ExpectSameObject(const game::ObjectSaveData& a, const game::ObjectSaveData& b,
                             const std::string& where) {
  using namespace game;
  EXPECT_EQ(typeid(a), typeid(b)) << where;
  EXPECT_EQ(a.id, b.id) << where;
  ExpectSameFloat(a.positionX, b.positionX, where + ".positionX");
  ExpectSameFloat(a.positionY, b.positionY, where + ".positionY");
  ExpectSameFloat(a.rotationZ, b.rotationZ, where + ".rotationZ");
  if (auto* pa = dynamic_cast<const PlantSaveData*>(&a)) {
    auto* pb = dynamic_cast<const PlantSaveData*>(&b);
    ASSERT_NE(pb, nullptr) << where;
    ExpectSameFloat(pa->water, pb->water, where + ".water");
    ExpectSameFloat(pa->sun, pb->sun, where + ".sun");
    ExpectSameFloat(pa->poop, pb->poop, where + ".poop");
    EXPECT_EQ(pa->fullyGrown, pb->fullyGrown) << where;
    ExpectSameFloat(pa->elapsedTime, pb->elapsedTime, where + ".elapsedTime");
    EXPECT_EQ(pa->numberItems, pb->numberItems) << where;
  }
  if (auto* fa = dynamic_cast<const FlowerSaveData*>(&a)) {
    EXPECT_EQ(fa->hasNectar, dynamic_cast<const FlowerSaveData&>(b).hasNectar) << where;
  }
  if (auto* pa = dynamic_cast<const PetSaveData*>(&a)) {
    auto& pb = dynamic_cast<const PetSaveData&>(b);
    EXPECT_EQ(pa->hungry, pb.hungry) << where;
    EXPECT_EQ(pa->foodEaten, pb.foodEaten) << where;
  }
  if (auto* ba = dynamic_cast<const BeeSaveData*>(&a)) {
    EXPECT_EQ(ba->GetBeehiveGridPosition(),
              dynamic_cast<const BeeSaveData&>(b).GetBeehiveGridPosition())
        << where;
  }
  if (auto* sa = dynamic_cast<const SignSaveData*>(&a)) {
    EXPECT_EQ(sa->plantID, dynamic_cast<const SignSaveData&>(b).plantID) << where;
  }
  if (auto* ba = dynamic_cast<const BugSaveData*>(&a)) {
    EXPECT_EQ(ba->secondsAlive, dynamic_cast<const BugSaveData&>(b).secondsAlive) << where;
  }
  if (auto* ea = dynamic_cast<const EnemySaveData*>(&a)) {
    auto& eb = dynamic_cast<const EnemySaveData&>(b);
    ExpectSameFloat(ea->health, eb.health, where + ".health");
    EXPECT_EQ(ea->GetPlantGridPosition(), eb.GetPlantGridPosition()) << where;
    ExpectSameFloat(ea->findTargetTime, eb.findTargetTime, where + ".findTargetTime");
  }
}

template <class T>
void ExpectSameList(const game::SaveData::List<T>& a, const game::SaveData::List<T>& b,
                    const std::string& where) {
  ASSERT_EQ(a.size(), b.size()) << where;
  for (size_t i = 0; i < a.size(); ++i) {
    const std::string at = where + "[" + std::to_string(i) + "]";
    ASSERT_EQ(a[i] == nullptr, b[i] == nullptr) << at;
    if (!a[i]) continue;
    if constexpr (std::is_same_v<T, game::InventoryItemData>) {
      EXPECT_EQ(a[i]->id, b[i]->id) << at;
      EXPECT_EQ(a[i]->amount, b[i]->amount) << at;
    } else if constexpr (std::is_same_v<T, game::LandData>) {
      EXPECT_EQ(a[i]->GetTilePosition(), b[i]->GetTilePosition()) << at;
    } else {
      ExpectSameObject(*a[i], *b[i], at);
    }
  }
}

inline void ExpectSameSave(const game::SaveData& a, const game::SaveData& b) {
  EXPECT_EQ(a.newSave, b.newSave);
  EXPECT_EQ(a.saveTime, b.saveTime) << a.saveTime.ToText() << " vs " << b.saveTime.ToText();
  EXPECT_EQ(a.playTime, b.playTime);
  EXPECT_EQ(a.GetLevelSize(), b.GetLevelSize());
  EXPECT_EQ(a.money, b.money);
  ExpectSameFloat(a.experience, b.experience, "experience");
  EXPECT_EQ(a.level, b.level);
  ExpectSameFloat(a.gameTime, b.gameTime, "gameTime");
  EXPECT_EQ(a.gameDay, b.gameDay);
  ExpectSameList(a.inventoryItems, b.inventoryItems, "inventoryItems");
  ExpectSameList(a.items, b.items, "items");
  ExpectSameList(a.plants, b.plants, "plants");
  ExpectSameList(a.weeds, b.weeds, "weeds");
  ExpectSameList(a.pets, b.pets, "pets");
  ExpectSameList(a.farmers, b.farmers, "farmers");
  ExpectSameList(a.objects, b.objects, "objects");
  ExpectSameList(a.enemies, b.enemies, "enemies");
  ExpectSameList(a.bugs, b.bugs, "bugs");
  ExpectSameList(a.lands, b.lands, "lands");
  EXPECT_EQ(a.completedTasks, b.completedTasks);
}

inline void ExpectSameStatistics(const game::StatisticsData& a, const game::StatisticsData& b) {
  EXPECT_EQ(a.collectedMoney, b.collectedMoney);
  EXPECT_EQ(a.spendMoney, b.spendMoney);
  EXPECT_EQ(a.plantsPlanted.Entries(), b.plantsPlanted.Entries());
  EXPECT_EQ(a.plantsStolen.Entries(), b.plantsStolen.Entries());
  EXPECT_EQ(a.itemsAmount.Entries(), b.itemsAmount.Entries());
  EXPECT_EQ(a.objectsBuild.Entries(), b.objectsBuild.Entries());
  EXPECT_EQ(a.bugsCaught.Entries(), b.bugsCaught.Entries());
  EXPECT_EQ(a.enemiesScared.Entries(), b.enemiesScared.Entries());
  EXPECT_EQ(a.miscStats.Entries(), b.miscStats.Entries());
}

inline void ExpectSameSlotTable(const game::SaveInfoData& a, const game::SaveInfoData& b) {
  ASSERT_EQ(a.slots.size(), b.slots.size());
  for (size_t i = 0; i < a.slots.size(); ++i) {
    ASSERT_EQ(a.slots[i].has_value(), b.slots[i].has_value()) << "slot " << i;
    if (a.slots[i]) {
      EXPECT_EQ(a.slots[i]->saveDate, b.slots[i]->saveDate) << "slot " << i;
    }
  }
}

}  // namespace sunpatch_test
