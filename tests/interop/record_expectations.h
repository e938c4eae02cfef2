/*
 * Compares two saves, statistics records or slot tables member by member and reports differences
 * through gtest. ExpectSameSave checks the plain members, then hands each list to ExpectSameList,
 * which chooses by element type how to compare; game objects go on to ExpectSameObject, which
 * finds their further members by dynamic_cast. A path built on the way, such as "plants[1].water",
 * tells where a value differs. EXPECT is used where the comparison can go on, ASSERT where the
 * next step would index or dereference something that does not match.
 */
#pragma once

// Comparisons of save records that name every member that differs.

#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "interop/save_fixture.h"

namespace sunpatch_test {

// Compares bit patterns, not values: 0.0f and -0.0f differ, while two NaNs with the same bits are
// equal. A plain float comparison would give the opposite answer in both cases.
inline void ExpectSameFloat(float a, float b, const std::string& where) {
  EXPECT_EQ(std::bit_cast<uint32_t>(a), std::bit_cast<uint32_t>(b))
      << where << ": " << a << " vs " << b;
}

inline void ExpectSameObject(const game::ObjectSaveData& a, const game::ObjectSaveData& b,
                             const std::string& where) {
  using namespace game;
  // Compares the dynamic types. This is the one check that notices when `b` is of a more derived
  // class than `a`, because the blocks below are chosen by the type of `a`.
  EXPECT_EQ(typeid(a), typeid(b)) << where;
  EXPECT_EQ(a.id, b.id) << where;
  ExpectSameFloat(a.positionX, b.positionX, where + ".positionX");
  ExpectSameFloat(a.positionY, b.positionY, where + ".positionY");
  ExpectSameFloat(a.rotationZ, b.rotationZ, where + ".rotationZ");
  // The blocks are separate ifs, not an else chain, so an object is compared once for each of
  // these classes it belongs to, base or derived.
  if (auto* pa = dynamic_cast<const PlantSaveData*>(&a)) {
    auto* pb = dynamic_cast<const PlantSaveData*>(&b);
    // Ends the comparison of this object only; the loop in ExpectSameList goes on to the next
    // element.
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

// The branches on T are resolved at compile time. An element type without a branch of its own
// falls to the last one, so it must convert to ObjectSaveData.
template <class T>
void ExpectSameList(const game::SaveData::List<T>& a, const game::SaveData::List<T>& b,
                    const std::string& where) {
  // The loop indexes both lists by the size of `a`, so unequal sizes have to stop here.
  ASSERT_EQ(a.size(), b.size()) << where;
  for (size_t i = 0; i < a.size(); ++i) {
    const std::string at = where + "[" + std::to_string(i) + "]";
    ASSERT_EQ(a[i] == nullptr, b[i] == nullptr) << at;
    // Both elements are null at this point, as the line above has matched them, and two nulls
    // count as equal.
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

// Members are listed by hand, so one added to SaveData goes unchecked until it is added here. A
// failed ASSERT inside ExpectSameList returns from that call alone: a plants list of the wrong
// length still leaves the weeds and the later lists to be compared.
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
  // Entries are compared as whole lists, so an id with a count of 0 differs from an id that is
  // missing.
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
    // A slot may be empty. Matching has_value first means that the saveDate line reads two filled
    // slots; a filled slot against an empty one ends the comparison there.
    ASSERT_EQ(a.slots[i].has_value(), b.slots[i].has_value()) << "slot " << i;
    if (a.slots[i]) {
      EXPECT_EQ(a.slots[i]->saveDate, b.slots[i]->saveDate) << "slot " << i;
    }
  }
}

}  // namespace sunpatch_test
