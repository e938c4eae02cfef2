/*
 * Checks how play is counted and how tasks read those counts. CountMap is tested alone for order,
 * registration and limits, then StatisticsData for sending each operation to its own map. The last
 * test puts a StatisticsController in a scene beside the save controller and reads amounts from
 * the loaded record, including a count added after the reader started.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/persistence/statistics_controller.h"
#include "save_slots_fixture.h"

namespace {

using game::CountMap;
using game::StatisticsData;
using game::TaskType;

// Both totals end at 3 and "tomato" comes first, so neither sorting by count nor by name would
// give this order. Asking for an unknown key answers 0 and must not register it.
TEST(CountMapTest, AddsRegistersAndKeepsFirstSeenOrder) {
  CountMap counts;
  counts.Add("tomato", 0);  // registered, so menus list it before it first happens
  counts.Add("carrot", 2);
  counts.Add("tomato", 3);
  counts.Add("carrot", 1);
  const std::vector<CountMap::Entry> expected = {{"tomato", 3}, {"carrot", 3}};
  EXPECT_EQ(counts.Entries(), expected);
  EXPECT_EQ(counts.Get("potato"), 0);
  EXPECT_FALSE(counts.Contains("potato"));
}

// Counts never go down and never wrap into negatives.
TEST(CountMapTest, CountsStopAtTheLargestInt32AndIgnoreNegativeAmounts) {
  CountMap counts;
  // Starting at 2147483646, adding 5 would pass the largest value, 2147483647, so the count stops
  // there.
  counts.Add("coins_collected", std::numeric_limits<int32_t>::max() - 1);
  counts.Add("coins_collected", 5);
  EXPECT_EQ(counts.Get("coins_collected"), std::numeric_limits<int32_t>::max());
  counts.Add("coins_spend", 10);
  counts.Add("coins_spend", -4);
  EXPECT_EQ(counts.Get("coins_spend"), 10);
  counts.Add("fresh", -1);
  EXPECT_TRUE(counts.Contains("fresh"));
  EXPECT_EQ(counts.Get("fresh"), 0);
}

// Each operation counts into its own map.
TEST(StatisticsDataTest, EachOperationCountsIntoItsMap) {
  StatisticsData stats;
  stats.PlantPlanted("carrot", 1);
  stats.PlantStolen("weed", 1);
  stats.ItemCollected("coin", 2);
  // An amount of 0 still creates the entry, which is why the size check below holds for "fence"
  // too.
  stats.ObjectBuild("fence", 0);
  stats.BugCaught("butterfly", 1);
  stats.EnemyScared("crow", 1);
  stats.MiscStat("coins_collected", 40);
  const std::pair<const CountMap*, const char*> cases[] = {
      {&stats.plantsPlanted, "carrot"},     {&stats.plantsStolen, "weed"},
      {&stats.itemsAmount, "coin"},         {&stats.objectsBuild, "fence"},
      {&stats.bugsCaught, "butterfly"},     {&stats.enemiesScared, "crow"},
      {&stats.miscStats, "coins_collected"}};
  for (auto [map, key] : cases) {
    EXPECT_EQ(map->Size(), 1u) << key;
    EXPECT_TRUE(map->Contains(key)) << key;
  }
  EXPECT_EQ(stats.itemsAmount.Get("coin"), 2);
  EXPECT_EQ(stats.objectsBuild.Get("fence"), 0);
  // Collecting a "coin" item is counted as an item and leaves the money total alone.
  EXPECT_EQ(stats.collectedMoney, 0u);
}

class StatisticsControllerTest : public sunpatch_test::SaveSlotsTest {};

// The same id is given 4, 7 and 9 in three maps, so reading the wrong map would show in the
// amount.
TEST_F(StatisticsControllerTest, TasksReadPlantedAndCollectedCountsOfTheCurrentRecord) {
  Controller().Load();
  // Taken after loading, so that it refers to the record the reader will use.
  auto& stats = *Controller().statisticsData;
  stats.PlantPlanted("carrot", 4);
  stats.ItemCollected("carrot", 7);
  stats.BugCaught("carrot", 9);

  auto& reader =
      engine.scene().CreateObject("GameController").AddComponent<game::StatisticsController>();
  EXPECT_EQ(reader.GetAmount(TaskType::Plant, "carrot"), 0);  // before its first frame
  engine.Step(0.02f);
  // Only planting and collecting are answered from the record; the other task types give 0 even
  // for an id that has counts.
  const std::tuple<TaskType, const char*, int32_t> cases[] = {
      {TaskType::Plant, "carrot", 4},    {TaskType::Collect, "carrot", 7},
      {TaskType::Collect, "tomato", 0},  {TaskType::Grow, "carrot", 0},
      {TaskType::GetXP, "carrot", 0},    {TaskType::LevelUp, "carrot", 0},
      {TaskType::EarnMoney, "carrot", 0}};
  for (auto [type, id, amount] : cases) {
    EXPECT_EQ(reader.GetAmount(type, id), amount) << static_cast<int>(type) << " " << id;
  }
  stats.PlantPlanted("carrot", 1);  // counted live into the record it holds
  EXPECT_EQ(reader.GetAmount(TaskType::Plant, "carrot"), 5);
}

}  // namespace
