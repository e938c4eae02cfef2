/*
 * Exercises the unlock-point bookkeeping of a plant record. Every tenth item collected over the
 * record's life grants one point, and AddItems raises a single event per call that grants
 * something, however many points that is. Upgrade spends points and raises the same event.
 * Removing items lowers the stock but not the lifetime total the points are worked out from.
 */
#include "game/content/plant_data.h"

#include <gtest/gtest.h>

namespace {

using game::PlantData;

// Counts the unlock-point events of one plant record.
class PlantDataTest : public ::testing::Test {
 protected:
  PlantData plant;
  int events = 0;
  // Declared last on purpose: members are built in order and destroyed in reverse, so the
  // subscription is made on a finished plant and goes before the plant and the counter its
  // callback touches.
  engine::Subscription subscription = plant.onUnlockPointsChange.Subscribe([this] { ++events; });
};

TEST_F(PlantDataTest, NineItemsGrantNoPointTheTenthGrantsOne) {
  plant.AddItems(9);
  EXPECT_EQ(plant.UnlockPoints(), 0);
  EXPECT_EQ(events, 0);
  plant.AddItems(1);
  EXPECT_EQ(plant.UnlockPoints(), 1);
  EXPECT_EQ(plant.TotalUnlockPoints(), 1);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(plant.items, 10);
}

TEST_F(PlantDataTest, TwentyFiveAtOnceGrantTwoPointsInOneEvent) {
  // 25 items hold two whole tens, and the remaining 5 carry over: 29 is still two, 30 makes three.
  plant.AddItems(25);
  EXPECT_EQ(plant.UnlockPoints(), 2);
  EXPECT_EQ(plant.TotalUnlockPoints(), 2);
  EXPECT_EQ(events, 1);
  plant.AddItems(4);  // 29: still two
  EXPECT_EQ(events, 1);
  plant.AddItems(1);  // 30: the third
  EXPECT_EQ(plant.UnlockPoints(), 3);
  EXPECT_EQ(events, 2);
}

TEST_F(PlantDataTest, SpentPointsAreNotGrantedAgainAndRemovedItemsStillCount) {
  plant.AddItems(10);
  plant.Upgrade();
  EXPECT_EQ(plant.UnlockPoints(), 0);
  EXPECT_FALSE(plant.CanUpgrade());
  // Emptying the stock leaves the lifetime total at 10. Five more make 15, whose single ten was
  // already granted and spent. Only at 20 does the second point arrive, so selling and collecting
  // again cannot earn a point twice.
  plant.RemoveItems(10);
  EXPECT_EQ(plant.items, 0);
  EXPECT_EQ(plant.TotalCollectedItems(), 10);
  plant.AddItems(5);
  EXPECT_EQ(plant.UnlockPoints(), 0);
  plant.AddItems(5);
  EXPECT_EQ(plant.UnlockPoints(), 1);
}

TEST_F(PlantDataTest, UpgradeSpendsOnePointAndRaisesTheEvent) {
  // Setting the points raises the event by itself, so the count starts at 1. Two paid upgrades
  // take it to 3, and the third upgrade adds nothing.
  plant.SetUnlockPoints(2);
  EXPECT_EQ(events, 1);
  EXPECT_TRUE(plant.CanUpgrade());
  plant.Upgrade();
  EXPECT_EQ(plant.UnlockPoints(), 1);
  EXPECT_EQ(events, 2);
  plant.Upgrade();
  plant.Upgrade();  // none left: nothing happens
  EXPECT_EQ(plant.UnlockPoints(), 0);
  EXPECT_EQ(events, 3);
}

TEST_F(PlantDataTest, UnlimitedPointsStayUnlimited) {
  // The mark is -1, so code that tests for points with a plain "greater than zero" would wrongly
  // refuse the upgrade.
  plant.SetUnlockPoints(PlantData::kUnlimitedPoints);
  EXPECT_TRUE(plant.CanUpgrade());
  plant.Upgrade();
  EXPECT_EQ(plant.UnlockPoints(), -1);
  // Collecting crops does not turn the mark into a count.
  plant.AddItems(20);
  EXPECT_EQ(plant.UnlockPoints(), -1);
  EXPECT_TRUE(plant.CanUpgrade());
}

TEST_F(PlantDataTest, ACopyKeepsTheValuesButNotTheListeners) {
  plant.id = "tomato";
  plant.growTime.value = 45;
  plant.AddItems(12);
  PlantData copy(plant);
  EXPECT_EQ(copy.id, "tomato");
  EXPECT_FLOAT_EQ(copy.growTime.value, 45);
  EXPECT_EQ(copy.UnlockPoints(), 1);
  EXPECT_EQ(copy.onUnlockPointsChange.Count(), 0u);
  // Spending on the copy must reach neither the original's points nor its listener.
  copy.Upgrade();
  EXPECT_EQ(events, 1);  // only the original's AddItems
  EXPECT_EQ(plant.UnlockPoints(), 1);
}

TEST(PlantDataDefaultsTest, AFreshRecordHoldsTheDefaults) {
  const PlantData plant;
  EXPECT_EQ(plant.id, "");
  EXPECT_FLOAT_EQ(plant.xp, 1);
  EXPECT_EQ(plant.cost, 10);
  EXPECT_EQ(plant.unlockLevel, 0);
  EXPECT_EQ(plant.seasons, game::Season::Spring);
  EXPECT_FLOAT_EQ(plant.incorrectSeasonPenalty, 0.75f);
  EXPECT_FLOAT_EQ(plant.growTime.value, 1);
  EXPECT_FLOAT_EQ(plant.decreaseSunSpeed, 0.5f);
  EXPECT_FLOAT_EQ(plant.decreaseWaterSpeed, 0.5f);
  EXPECT_FLOAT_EQ(plant.decreasePoopSpeed, 0.1f);
  EXPECT_EQ(plant.minItems, 3);
  EXPECT_EQ(plant.maxItems, 5);
  EXPECT_EQ(plant.UnlockPoints(), 0);
  EXPECT_FALSE(plant.CanUpgrade());
}

}  // namespace
