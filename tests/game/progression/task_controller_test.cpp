#include "game/progression/task_controller.h"

#include <gtest/gtest.h>

#include "game/core/experience_component.h"
#include "game/core/money_component.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

using game::TaskType;

class TaskControllerTest : public testing_support::GameSceneFixture {
 protected:
  game::TaskController& Tasks() { return Controller<game::TaskController>(); }
  uint64_t Money() { return Component<game::MoneyComponent>("GameComponents").GetMoney(); }
};

TEST_F(TaskControllerTest, TheCurrentTaskPaysOnceWhenItsAmountIsUsedUp) {
  Tasks().currentTask.emplace(TaskType::Plant, "carrot", 2, 50, 5);
  Tasks().DoTask(TaskType::Plant, "tomato", 1);
  Tasks().DoTask(TaskType::Collect, "carrot", 1);
  Tasks().DoTask(TaskType::Plant, "carrot", 1);
  EXPECT_EQ(Money(), 100u);
  Tasks().DoTask(TaskType::Plant, "carrot", 1);
  EXPECT_EQ(Money(), 150u);
  EXPECT_FLOAT_EQ(Component<game::ExperienceComponent>("GameComponents").Experience(), 5);
  Tasks().DoTask(TaskType::Plant, "carrot", 1);
  EXPECT_EQ(Money(), 150u) << "the amount keeps falling, the reward is not paid again";
  EXPECT_FLOAT_EQ(Tasks().currentTask->requiredAmount, -1);
}

TEST_F(TaskControllerTest, AMoneyTaskIsNotFedByItsOwnReward) {
  Tasks().currentTask.emplace(TaskType::EarnMoney, "", 10, 25, 0);
  Component<game::MoneyComponent>("GameComponents").AddMoney(int32_t{10});
  EXPECT_EQ(Money(), 135u);
}

}  // namespace
