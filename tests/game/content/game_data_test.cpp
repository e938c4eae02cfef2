/*
 * Pins how GameData hands out its tool containers. GetCursorValue returns a reference to the
 * shared pointer field itself, so a caller can read the container, keep a share of it or replace
 * it in place. Remove has no named field and uses a spare slot that stays null until
 * SetDefaultValue fills it. Clone must copy the containers rather than share them.
 */
#include "game/content/game_data.h"

#include <gtest/gtest.h>

namespace {

using game::CursorType;
using game::FloatContainer;
using game::GameData;

TEST(GameDataTest, EachToolKindGetsItsOwnField) {
  GameData data;
  // Addresses of the fields are compared, not values, so returning a copy or a neighbouring field
  // with an equal value would fail.
  const std::pair<CursorType, std::shared_ptr<FloatContainer>*> kinds[] = {
      {CursorType::Hand, &data.handValue},     {CursorType::Shovel, &data.shovelValue},
      {CursorType::Sun, &data.sunValue},       {CursorType::WateringCan, &data.wateringCanValue},
      {CursorType::Poop, &data.poopValue},     {CursorType::Cloud, &data.cloudValue},
      {CursorType::Hammer, &data.hammerValue}, {CursorType::Net, &data.netValue}};
  for (const auto& [type, field] : kinds) {
    EXPECT_EQ(&data.GetCursorValue(type), field) << static_cast<int>(type);
  }
}

TEST(GameDataTest, RemoveGetsTheSpareContainerEmptyUntilGiven) {
  GameData data;
  auto& spare = data.GetCursorValue(CursorType::Remove);
  EXPECT_EQ(spare, nullptr);
  data.SetDefaultValue(0);
  ASSERT_NE(data.GetCursorValue(CursorType::Remove), nullptr);
  EXPECT_FLOAT_EQ(data.GetCursorValue(CursorType::Remove)->value, 0);
  EXPECT_NE(data.GetCursorValue(CursorType::Remove), data.handValue);
}

TEST(GameDataTest, AnUpgradeReachesEveryHolderAndTheFieldCanBeReplaced) {
  GameData data;
  // A second owner taken before the upgrade. The container starts at 1 and is changed in place, so
  // this holder sees 1 + 3 = 4.
  const std::shared_ptr<FloatContainer> tool = data.GetCursorValue(CursorType::WateringCan);
  data.wateringCanValue->IncreaseByAmount(3);
  EXPECT_FLOAT_EQ(tool->value, 4);

  data.GetCursorValue(CursorType::Sun) = std::make_shared<FloatContainer>(7);
  EXPECT_FLOAT_EQ(data.sunValue->value, 7);
}

TEST(GameDataTest, ACloneHasContainersOfItsOwn) {
  GameData data;
  data.handValue->value = 2;
  data.SetDefaultValue(0);
  GameData clone = data.Clone();
  EXPECT_FLOAT_EQ(clone.handValue->value, 2);
  clone.handValue->IncreaseByAmount(1);
  clone.xpMultiplier->IncreaseByPercentage(10);
  EXPECT_FLOAT_EQ(data.handValue->value, 2);
  EXPECT_FLOAT_EQ(data.xpMultiplier->value, 1);
  // The spare slot must be cloned too, which is why it was filled before cloning.
  EXPECT_NE(clone.GetCursorValue(CursorType::Remove), data.GetCursorValue(CursorType::Remove));
}

}  // namespace
