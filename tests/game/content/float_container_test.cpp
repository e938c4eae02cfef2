/*
 * Checks the arithmetic behind upgrades, from the bottom up. First the plain container takes
 * percentage and amount steps and turns into text, then the counter of an upgrade step is tested
 * alone, and last the plant container joins the two, applying its step only while the counter
 * allows it.
 */
#include "game/content/float_container.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/content/plant_float_container.h"
#include "game/content/plant_upgrade_data.h"

namespace {

using game::FloatContainer;
using game::PlantFloatContainer;
using game::PlantUpgradeData;
using game::UpgradeOperation;

// One step: `operand` is applied to `start` and must give `expected`. For the percentage
// operations it is in percent, so 50 means one half.
struct OperationCase {
  const char* name;
  UpgradeOperation operation;
  float start;
  float operand;
  float expected;
};

std::ostream& operator<<(std::ostream& out, const OperationCase& c) {
  return out << c.name;
}

class FloatContainerOperationTest : public ::testing::TestWithParam<OperationCase> {};

TEST_P(FloatContainerOperationTest, AppliesTheStep) {
  const OperationCase& c = GetParam();
  FloatContainer container(c.start);
  // The method has the same name as the enum it takes; called through the object, the name means
  // the method.
  container.UpgradeOperation(c.operation, c.operand);
  EXPECT_FLOAT_EQ(container.Get(), c.expected);
}

// Percentages are taken of the current value: 20 less 10 percent is 18. Nothing stops at zero, so
// 10 less 150 percent is -5. A number that is no known operation must leave the value as it was.
INSTANTIATE_TEST_SUITE_P(
    Steps, FloatContainerOperationTest,
    ::testing::Values(
        OperationCase{"IncreasePercentage", UpgradeOperation::IncreasePercentage, 2, 50, 3},
        OperationCase{"DecreasePercentage", UpgradeOperation::DecreasePercentage, 20, 10, 18},
        OperationCase{"DecreaseAllPercent", UpgradeOperation::DecreasePercentage, 7, 100, 0},
        OperationCase{"DecreasePastZero", UpgradeOperation::DecreasePercentage, 10, 150, -5},
        OperationCase{"IncreaseAmount", UpgradeOperation::IncreaseAmount, 1.5f, 2, 3.5f},
        OperationCase{"DecreaseAmount", UpgradeOperation::DecreaseAmount, 1, 3, -2},
        OperationCase{"UnknownOperation", static_cast<UpgradeOperation>(9), 4, 50, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// Each step works on the result of the one before: 1 becomes 1.1, then 1.21 and not 1.2, and half
// of that is 0.605.
TEST(FloatContainerTest, PercentStepsCompound) {
  FloatContainer container;
  EXPECT_FLOAT_EQ(container.Get(), 1);
  container.IncreaseByPercentage(10);
  container.IncreaseByPercentage(10);
  EXPECT_FLOAT_EQ(container.Get(), 1.21f);
  container.DecreaseByPercentage(50);
  EXPECT_FLOAT_EQ(container.Get(), 0.605f);
}

TEST(FloatContainerTest, TextHasAtMostTwoDecimalsAndNoTrailingZeros) {
  // The nearest float to 1.005 lies slightly below it, so it rounds down to "1". A tiny negative
  // value must give "0" without a minus sign.
  const std::pair<float, const char*> cases[] = {
      {1.21f, "1.21"},   {0.5f, "0.5"},       {3, "3"},
      {2.999f, "3"},     {1.005f, "1"},       {-0.001f, "0"},
      {-1.25f, "-1.25"}, {1234.5f, "1234.5"}, {0.126f, "0.13"}};
  for (const auto& [value, text] : cases)
    EXPECT_EQ(FloatContainer(value).ToString(), text) << value;
}

// `Chosen` returns what is left after the use, so 2 gives 1, then 0, and stays at 0 instead of
// falling to -1, which would mean no limit. An amount of -1 is not counted down.
TEST(PlantUpgradeDataTest, ChosenCountsOffUntilNothingIsLeft) {
  PlantUpgradeData step;
  step.amount = 2;
  EXPECT_TRUE(step.UpgradeAvailable());
  EXPECT_EQ(step.Chosen(), 1);
  EXPECT_EQ(step.Chosen(), 0);
  EXPECT_FALSE(step.UpgradeAvailable());
  EXPECT_EQ(step.Chosen(), 0);

  PlantUpgradeData unlimited;
  unlimited.amount = -1;
  EXPECT_EQ(unlimited.Chosen(), -1);
  EXPECT_TRUE(unlimited.UpgradeAvailable());
}

TEST(PlantFloatContainerTest, AStepOfAmountOneAppliesOnce) {
  PlantFloatContainer growTime(20);
  growTime.upgrades.amount = 1;
  growTime.upgrades.upgradeType = UpgradeOperation::DecreasePercentage;
  growTime.upgrades.value = 10;
  growTime.Upgrade();
  EXPECT_FLOAT_EQ(growTime.value, 18);
  EXPECT_EQ(growTime.upgrades.amount, 0);
  // The counter is at 0, so these calls change nothing; if they were applied, 18 would fall to
  // 16.2 and then 14.58.
  growTime.Upgrade();
  growTime.Upgrade();
  EXPECT_FLOAT_EQ(growTime.value, 18);
  EXPECT_EQ(growTime.upgrades.amount, 0);
}

TEST(PlantFloatContainerTest, AnUnlimitedStepAppliesEveryTime) {
  PlantFloatContainer range(1);
  range.upgrades.amount = -1;
  range.upgrades.upgradeType = UpgradeOperation::IncreaseAmount;
  range.upgrades.value = 0.5f;
  for (int i = 0; i < 4; ++i)
    range.Upgrade();
  // Four steps of 0.5 on top of 1 give 3, and the amount is still -1 afterwards.
  EXPECT_FLOAT_EQ(range.value, 3);
  EXPECT_EQ(range.upgrades.amount, -1);
}

TEST(PlantFloatContainerTest, DefaultStepRaisesByTenPercentOnce) {
  PlantFloatContainer damage;
  damage.Upgrade();
  damage.Upgrade();
  EXPECT_FLOAT_EQ(damage.value, 1.1f);
}

}  // namespace
