/*
 * Checks both kinds of task: the single current task that counts down as matching actions are
 * reported, and the menu's tasks, whose progress is read from the statistics and whose reward is
 * claimed by button. A claim pays money, items or pets, marks the task and adds its id to the
 * save, so it stays claimed after a reload. TaskMenuTest puts a recording spawner in place of the
 * pets controller, while a later fixture keeps the real one to see the pets on the field. Further
 * tests cover a missing spawner and the order in which a pad closes the screens.
 */
#include "game/progression/task_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/content/task_data.h"
#include "game/core/experience_component.h"
#include "game/core/game_controller.h"
#include "game/core/money_component.h"
#include "game/core/spawn_controller.h"
#include "game/creatures/pet.h"
#include "game/creatures/pets_controller.h"
#include "game/items/item.h"
#include "game/items/items_controller.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/menus/gui_panel.h"
#include "game/presentation/panels/task_label.h"
#include "game/presentation/panels/tasks_menu.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

using game::TaskType;

class TaskControllerTest : public testing_support::GameSceneFixture {
 protected:
  game::TaskController& Tasks() { return Controller<game::TaskController>(); }
  uint64_t Money() { return Component<game::MoneyComponent>("GameComponents").GetMoney(); }
};

TEST_F(TaskControllerTest, TheCurrentTaskPaysOnceWhenItsAmountIsUsedUp) {
  // Two carrots to plant, for 50 money and 5 experience.
  Tasks().currentTask.emplace(TaskType::Plant, "carrot", 2, 50, 5);
  // Neither the wrong plant here nor the wrong action in the next line counts, so the amount is
  // still 2 afterwards.
  Tasks().DoTask(TaskType::Plant, "tomato", 1);
  Tasks().DoTask(TaskType::Collect, "carrot", 1);
  Tasks().DoTask(TaskType::Plant, "carrot", 1);
  EXPECT_EQ(Money(), 100u);
  // The amount goes from 1 to 0, and the 100 starting money becomes 150.
  Tasks().DoTask(TaskType::Plant, "carrot", 1);
  EXPECT_EQ(Money(), 150u);
  EXPECT_FLOAT_EQ(Component<game::ExperienceComponent>("GameComponents").Experience(), 5);
  Tasks().DoTask(TaskType::Plant, "carrot", 1);
  EXPECT_EQ(Money(), 150u) << "the amount keeps falling, the reward is not paid again";
  // The finished task stays in place and goes on counting: 2 - 3 = -1. The reward is tied to
  // reaching zero, not to being at or below it.
  EXPECT_FLOAT_EQ(Tasks().currentTask->requiredAmount, -1);
}

TEST_F(TaskControllerTest, AMoneyTaskIsNotFedByItsOwnReward) {
  Tasks().currentTask.emplace(TaskType::EarnMoney, "", 10, 25, 0);
  Component<game::MoneyComponent>("GameComponents").AddMoney(int32_t{10});
  // 100 at the start, 10 earned and 25 as the reward. Paying the reward is itself an income, and
  // it must not set off a second payout.
  EXPECT_EQ(Money(), 135u);
}

}  // namespace

namespace {

// Stands in for the pets' spawner: records what a reward asks it to spawn.
class RecordingSpawner : public game::SpawnController {
 public:
  struct Call {
    std::string id;
    int amount;
    engine::Bounds bounds;
  };
  std::vector<Call> calls;

  using SpawnController::SpawnPrefab;
  // Takes the overload that spawns an amount inside bounds. The using line above keeps the base's
  // other overloads visible, which this declaration would otherwise hide. The empty result means
  // that no pet appears, yet the claim still goes through.
  std::vector<engine::GameObject*> SpawnPrefab(const std::string& id, int amount,
                                               const engine::Bounds& bounds) override {
    calls.push_back({id, amount, bounds});
    return {};
  }
};

// The task menu as the player works it: its button on the display, then an entry's claim
// button.
class TaskMenuTest : public testing_support::GameSceneFixture {
 protected:
  // The base must load the scene first, since the spawner is attached to an object found in it.
  void SetUp() override {
    GameSceneFixture::SetUp();
    auto& spawner = engine.scene().Find("GameController")->AddComponent<RecordingSpawner>();
    Tasks().petsController = &spawner;
    pets = &spawner;
  }
  game::TaskController& Tasks() { return Controller<game::TaskController>(); }
  game::TasksMenu& Menu() { return Component<game::TasksMenu>("TaskPanel"); }
  uint64_t Money() { return Component<game::MoneyComponent>("GameComponents").GetMoney(); }
  // An unknown id fails the test but still has to return a reference, so the first entry stands
  // in; the menu must therefore hold at least one.
  game::TaskLabel& Entry(const std::string& id) {
    for (game::TaskLabel* label : Menu().taskLabels) {
      if (label->task->id == id) return *label;
    }
    ADD_FAILURE() << "no entry " << id;
    return *Menu().taskLabels.front();
  }
  std::string AmountOf(const std::string& id) { return Entry(id).amountLabel->label->Value(); }
  std::string ButtonTextOf(const std::string& id) { return Entry(id).buttonLabel->label->Value(); }
  // A failed ASSERT in here leaves this helper only, and the calling test runs on with the failure
  // recorded.
  void OpenMenu() {
    ASSERT_TRUE(ClickButton("GameCanvas/TasksButton"));
    Seconds(0.5f);
    ASSERT_TRUE(Menu().show);
  }
  // The result of the press is dropped on purpose, as one test also presses the button of a task
  // that is not reached yet.
  void Claim(const std::string& id) { ClickButton(Entry(id).button->gameObject()); }
  // Plants whatever seed is in hand, which is the carrot in a new game; the carrot counts in the
  // tests rest on that.
  void Plant(int x, int y) {
    Click(CellCentre(x, y));
    Frames(1);
  }

  // Belongs to the scene that SetUp loaded, so it is read before a ReloadScene and not after.
  RecordingSpawner* pets = nullptr;
};

// The test scene has no string tables: labels show their keys.
TEST_F(TaskMenuTest, EntriesFollowTheStatisticsAndOfferTheClaimOnlyWhenReached) {
  EXPECT_EQ(AmountOf("gift"), "") << "blank before the first update";
  OpenMenu();
  ASSERT_EQ(Menu().taskLabels.size(), 4u) << "one entry per task, in table order";
  EXPECT_EQ(Menu().taskLabels[0]->task->id, "plant_carrots");
  EXPECT_EQ(AmountOf("plant_carrots"), "0/2");
  EXPECT_FALSE(Entry("plant_carrots").button->Interactable());
  // A task without a requirement can be claimed at once; a gift reads "watch".
  EXPECT_EQ(AmountOf("gift"), " ");
  EXPECT_TRUE(Entry("gift").button->Interactable());
  EXPECT_EQ(ButtonTextOf("gift"), "watch");
  EXPECT_EQ(Entry("gift").nameLabel->label->Value(), "watch_ad");
  EXPECT_EQ(Entry("plant_carrots").nameLabel->label->Value(), "plant_carrots");
  // Closed before planting, so that the clicks land on the field and not on the menu.
  ASSERT_TRUE(ClickButton("GameCanvas/TaskPanel/MenuPanel/CloseButton"));
  Seconds(0.5f);

  // Planted before the menu is opened again: the count comes from the statistics.
  Plant(10, 10);
  Plant(11, 10);
  Plant(12, 10);
  OpenMenu();
  EXPECT_EQ(AmountOf("plant_carrots"), "3/2") << "the count is not capped";
  EXPECT_TRUE(Entry("plant_carrots").button->Interactable());
  EXPECT_EQ(ButtonTextOf("plant_carrots"), "claim");
}

TEST_F(TaskMenuTest, AClaimPaysOnceAndStaysClaimedAcrossALoad) {
  Plant(10, 10);
  Plant(11, 10);
  // Taken after the planting, so that the difference shows the claim alone.
  const uint64_t before = Money();
  OpenMenu();
  Claim("plant_carrots");
  EXPECT_EQ(Money(), before + 30);
  EXPECT_EQ(ButtonTextOf("plant_carrots"), "claimed");
  EXPECT_FALSE(Entry("plant_carrots").button->Interactable());
  EXPECT_EQ(AmountOf("plant_carrots"), " ");
  // Claiming again, or a task not reached, pays nothing.
  Tasks().ClaimTaskReward(Entry("plant_carrots").task);
  Claim("collect_carrots");
  EXPECT_EQ(Money(), before + 30);
  EXPECT_EQ(Saves().saveData->completedTasks, (std::vector<std::string>{"plant_carrots"}));
  EXPECT_EQ(Saves().statisticsData->plantsPlanted.Get("carrot"), 2) << "claiming spends no count";

  // The pet reward goes to the pets' spawner: three, anywhere inside the field.
  Claim("cat_gift");
  ASSERT_EQ(pets->calls.size(), 1u);
  EXPECT_EQ(pets->calls[0].id, "cat");
  EXPECT_EQ(pets->calls[0].amount, 3);
  // The bounds handed over are as wide as the field itself.
  EXPECT_EQ(pets->calls[0].bounds.extents.x, game::GameController::levelBounds.extents.x);

  ASSERT_TRUE(Saves().Save());
  // From here on the claimed state can only come from the save.
  ReloadScene();
  Seconds(0.1f);
  OpenMenu();
  EXPECT_EQ(ButtonTextOf("plant_carrots"), "claimed");
  EXPECT_EQ(ButtonTextOf("cat_gift"), "claimed");
  EXPECT_FALSE(Entry("cat_gift").button->Interactable());
  // The earlier press on this entry came before its amount was reached, so it must not have been
  // recorded as a claim.
  EXPECT_EQ(ButtonTextOf("collect_carrots"), "claim");
}

TEST_F(TaskMenuTest, AnItemRewardHopsIntoTheFieldAfterItsCountWasCollected) {
  auto& items = Controller<game::ItemsController>();
  // One carrot at a time: dropped, left to land, then touched, which brings the collected count to
  // 2.
  for (float x : {-0.5f, 0.5f}) {
    engine::GameObject* carrot = items.SpawnPrefab("carrot", engine::Vec3{x, 0, 0}, false);
    ASSERT_NE(carrot, nullptr);
    // A pickup can be taken once it has landed.
    Seconds(1.2f);
    MoveTo(carrot->Position());
    Frames(3);
  }
  // With no item left on the field, the honey counted below must come from the claim.
  ASSERT_TRUE(items.activeItems.empty()) << "both carrots collected";
  OpenMenu();
  EXPECT_EQ(AmountOf("collect_carrots"), "2/2");
  Claim("collect_carrots");
  int honey = 0;
  const engine::Bounds& field = game::GameController::levelBounds;
  for (const auto* item : items.activeItems) {
    if (item->id != "honey") continue;
    ++honey;
    const engine::Vec3 at = item->gameObject().Position();
    // The distance from the centre may be at most the half size on either axis, so an item on the
    // very edge passes.
    EXPECT_LE(std::abs(at.x - field.center.x), field.extents.x);
    EXPECT_LE(std::abs(at.y - field.center.y), field.extents.y);
  }
  EXPECT_EQ(honey, 2);
}

TEST_F(TaskMenuTest, ClaimedIdsTheContentDoesNotKnowAreKeptAndShowNothing) {
  // One id without a task in the content and one with, written straight into the save.
  Saves().saveData->completedTasks = {"from_a_newer_farm", "gift"};
  ASSERT_TRUE(Saves().Save());
  ReloadScene();
  Plant(10, 10);
  Plant(11, 10);
  OpenMenu();
  EXPECT_EQ(ButtonTextOf("gift"), "claimed");
  // The unknown id gets no entry of its own.
  EXPECT_EQ(Menu().taskLabels.size(), 4u);
  Claim("plant_carrots");
  // The new claim is appended behind the loaded ids, and the unknown one keeps its place, so
  // saving again does not lose it.
  EXPECT_EQ(Saves().saveData->completedTasks,
            (std::vector<std::string>{"from_a_newer_farm", "gift", "plant_carrots"}));
}

}  // namespace

namespace {

class PadCancelTest : public testing_support::GameSceneFixture {};

TEST_F(PadCancelTest, ThePadsEastButtonClosesTheTopmostProgressionScreen) {
  constexpr int kPad = 3;
  // The pad has to be announced under this id before any of its buttons are queued.
  engine.input().Queue(engine::InputEvent::Added(kPad, "Gamepad", "test pad"));
  // Frames run after the press and again after the release, so that each call counts as a new
  // press.
  auto press = [&](const char* button) {
    engine.input().Queue(engine::InputEvent::Button(kPad, button, true));
    Frames(2);
    engine.input().Queue(engine::InputEvent::Button(kPad, button, false));
    Frames(2);
  };
  auto& tasks = Component<game::TasksMenu>("TaskPanel");
  auto& stats = Component<game::GUIPanel>("StatsMenu");
  // The tasks open first and the statistics second, which puts the statistics on top.
  tasks.OpenMenu();
  press("Select");
  ASSERT_TRUE(stats.show);
  press("East");
  EXPECT_FALSE(stats.show) << "the statistics lie over the tasks";
  EXPECT_TRUE(tasks.show);
  // One press closes one screen, so the tasks need a second one.
  press("East");
  EXPECT_FALSE(tasks.show);
}

}  // namespace

namespace {

class TaskWithoutSpawnerTest : public testing_support::GameSceneFixture {};

TEST_F(TaskWithoutSpawnerTest, APetTaskStaysOpenWhileNoSpawnerCanHandThePetOut) {
  auto& tasks = Controller<game::TaskController>();
  // A scene without pets, as a reduced content might make.
  tasks.petsController = nullptr;
  Click(CellCentre(10, 10));
  Frames(2);
  auto& menu = Component<game::TasksMenu>("TaskPanel");
  menu.OpenMenu();
  // Third in table order; the id is checked next, so a change to the table fails here and not
  // further down.
  game::TaskLabel* cat = menu.taskLabels[2];
  ASSERT_EQ(cat->task->id, "cat_gift");
  ASSERT_TRUE(cat->button->Interactable());
  // With no spawner the claim must be refused as a whole: not marked, not saved and still on
  // offer, so the reward is not lost.
  tasks.ClaimTaskReward(cat->task);
  EXPECT_FALSE(cat->task->claimed);
  EXPECT_TRUE(Saves().saveData->completedTasks.empty());
  EXPECT_TRUE(cat->button->Interactable());
}

}  // namespace

namespace {

// Keeps the scene's own pets controller, so that real pets appear and can be saved.
class TaskRewardTest : public testing_support::GameSceneFixture {};

TEST_F(TaskRewardTest, AClaimedPetRewardLivesOnTheFieldAndComesBackAfterALoad) {
  auto& pets = Controller<game::PetsController>();
  // One planting comes first, after which the cat's claim is on offer.
  Click(CellCentre(10, 10));
  Frames(2);
  ASSERT_TRUE(ClickButton("GameCanvas/TasksButton"));
  Seconds(0.5f);
  auto& menu = Component<game::TasksMenu>("TaskPanel");
  ASSERT_TRUE(menu.show);
  game::TaskLabel* cat = menu.taskLabels[2];
  ASSERT_EQ(cat->task->id, "cat_gift");
  ASSERT_TRUE(ClickButton(cat->button->gameObject()));
  EXPECT_TRUE(cat->task->claimed);
  ASSERT_EQ(pets.activePets.size(), 3u) << "three cats, as the task gives";
  for (const game::Pet* pet : pets.activePets) {
    EXPECT_EQ(pet->id, "cat");
    const engine::Vec3 at = pet->gameObject().Position();
    EXPECT_LE(std::abs(at.x), game::GameController::levelBounds.extents.x);
    EXPECT_LE(std::abs(at.y), game::GameController::levelBounds.extents.y);
  }
  ASSERT_TRUE(Saves().Save());
  ReloadScene();
  // Fetched anew, because the reference taken at the top belongs to the scene before the reload.
  EXPECT_EQ(Controller<game::PetsController>().activePets.size(), 3u);
}

}  // namespace
