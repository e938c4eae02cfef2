/*
 * Plays crow raids from arrival to departure and checks rewards, damage, spawning and saving. A
 * raid runs through the states: Idle or Wander while waiting, Move towards the chosen plant,
 * Attack during the wind-up on the ground, then Flee, either with the plant or scared off by
 * damage. Crow and plant name each other through targetPlant and targetedBy, and that claim has to
 * be released or restored on both sides. Coins, experience and statistics are read around a step
 * to show what it paid.
 */
#include "game/creatures/crow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <tuple>

#include "game/core/experience_component.h"
#include "game/core/game_controller.h"
#include "game/core/money_component.h"
#include "game/creatures/ai_movement.h"
#include "game/creatures/enemies_controller.h"
#include "game/creatures/health_component.h"
#include "game/field/plant.h"
#include "game/field/plants_controller.h"
#include "game/interaction/cursor_controller.h"
#include "game/persistence/enemy_save_data.h"
#include "game/persistence/plant_save_data.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/audio/sound_component.h"
#include "game/presentation/hud/health_bar.h"
#include "game/progression/ads_controller.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

using game::AIState;
using game::Crow;
using game::Plant;

class CrowTest : public testing_support::GameSceneFixture {
 protected:
  game::EnemiesController& Enemies() { return Controller<game::EnemiesController>(); }
  game::PlantsController& Plants() { return Controller<game::PlantsController>(); }
  // Looked up on each call and not kept, so these readings still work after ReloadScene.
  uint64_t Money() { return Component<game::MoneyComponent>("GameComponents").GetMoney(); }
  float Experience() { return Component<game::ExperienceComponent>("GameComponents").Experience(); }
  int Scared() { return Saves().statisticsData->enemiesScared.Get("crow"); }

  Plant& Crop(int x, int y) {
    return *Plants()
                .SpawnPrefab("carrot", CellCentre(x, y), engine::Rotation{}, false)
                ->GetComponent<Plant>();
  }
  Crow& SpawnCrow(engine::Vec3 at) {
    engine::GameObject* object = Enemies().SpawnPrefab("crow", at, engine::Rotation{}, false);
    EXPECT_NE(object, nullptr);
    return *object->GetComponent<Crow>();
  }
  static float Distance(engine::Vec3 a, engine::Vec3 b) { return (a - b).Length(); }
  // Runs frames until `done` holds, at most `seconds`; false when it never did.
  template <class F>
  bool RunUntil(F done, float seconds) {
    // lround keeps a quotient such as 599.99 from being cut to one frame too few. The condition is
    // tested before each frame, so one that already holds costs no time, and once more after the
    // last.
    for (long frame = 0; frame < std::lround(seconds / kFrame); ++frame) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  // A crow sitting beside `plant`, its wind-up just begun.
  Crow& Landed(Plant& plant) {
    // Three units away and with its target set by hand, the crow skips the 30 to 60 seconds of
    // waiting and lands within the limit.
    Crow& crow = SpawnCrow(plant.Position() + engine::Vec3{3, 0, 0});
    crow.SetTargetPlant(&plant);
    EXPECT_TRUE(RunUntil([&] { return crow.state == AIState::Attack; }, 10));
    return crow;
  }
};

TEST_F(CrowTest, AWholeRaidFromTheRingToThePlantLost) {
  Plant& carrot = Crop(10, 10);
  Crow& crow = SpawnCrow({20, 0, 0});
  EXPECT_EQ(crow.state, AIState::Idle);
  EXPECT_GE(crow.findTargetTime, 30);
  EXPECT_LE(crow.findTargetTime, 60);
  EXPECT_EQ(crow.healthComponent->Health(), 3);
  // With 30 drawn, the crow is looked at after 29.5 seconds, when it has no target, and after
  // 30.5, when it has the carrot.
  Seconds(crow.findTargetTime - 0.5f);
  EXPECT_EQ(crow.targetPlant, nullptr) << "it idles and wanders while it waits";
  Seconds(1);
  ASSERT_EQ(crow.targetPlant, &carrot);
  EXPECT_EQ(crow.state, AIState::Move);
  EXPECT_TRUE(carrot.IsTargeted());

  ASSERT_TRUE(RunUntil([&] { return crow.state == AIState::Attack; }, 40));
  // The crow aims 0.2 short of the plant and counts as arrived within 0.1 of that point, hence a
  // gap between 0.1 and 0.3.
  const float gap = Distance(crow.gameObject().Position(), carrot.Position());
  EXPECT_NEAR(gap, 0.2f, 0.1f) << "it lands 0.2 short";
  EXPECT_TRUE(crow.crowObject->ActiveSelf()) << "on the ground";
  EXPECT_FALSE(crow.crowFlyObject->ActiveSelf());
  // The wind-up lasts three seconds: nothing is taken at 2.8, and the plant is gone at 3.1.
  Seconds(2.8f);
  EXPECT_FALSE(carrot.IsPickedUp());
  Seconds(0.3f);
  EXPECT_TRUE(carrot.IsPickedUp());
  EXPECT_TRUE(crow.carryPlant);
  EXPECT_EQ(crow.state, AIState::Flee);
  // As a child of the crow the carrot travels with it. The cell is freed and the theft counted at
  // the grab, not when the crow leaves the level.
  EXPECT_EQ(carrot.gameObject().Parent(), &crow.gameObject());
  EXPECT_EQ(Plants().GetPlantOnGrid({10, 10}), nullptr);
  EXPECT_EQ(Saves().statisticsData->plantsStolen.Get("carrot"), 1);
  EXPECT_TRUE(crow.crowFlyObject->ActiveSelf()) << "in flight";

  ASSERT_TRUE(RunUntil([&] { return crow.disabled; }, 20));
  // The flight ends 20 units from the origin, give or take the arrival distance. Crow and prey
  // both leave play there, and the crow goes to the pool for a later spawn. A raid that succeeds
  // does not count as a scare.
  EXPECT_NEAR(crow.gameObject().Position().Length(), 20, 0.15f);
  EXPECT_TRUE(carrot.disabled);
  EXPECT_TRUE(Plants().activePlants.empty());
  EXPECT_TRUE(Enemies().activeEnemies.empty());
  EXPECT_EQ(Enemies().PoolSize("crow"), 1u);
  EXPECT_EQ(Scared(), 0);
}

TEST_F(CrowTest, ScaredDuringItsWindUpTheCropStaysAndTheRewardIsPaidOnce) {
  Plant& carrot = Crop(10, 10);
  Crow& crow = Landed(carrot);
  const uint64_t money = Money();
  const float xp = Experience();
  Controller<game::CursorController>().ShowCursor("Hand");
  // The hand's first hover and its click land in the same frame: 2 + 2 on 3 health.
  Click(crow.gameObject().Position());
  Frames(2);
  // The first 2 leave 1 health, the second 2 bring it to 0, and that sets off the flight. The crow
  // gives up its claim while the carrot keeps its cell.
  EXPECT_EQ(crow.state, AIState::Flee);
  EXPECT_FALSE(carrot.IsPickedUp());
  EXPECT_FALSE(carrot.IsTargeted());
  EXPECT_EQ(Plants().GetPlantOnGrid({10, 10}), &carrot);
  EXPECT_EQ(Money(), money + 1);
  EXPECT_FLOAT_EQ(Experience(), xp + 1);
  EXPECT_EQ(Scared(), 1);
  // Hit again and again while it flees: nothing more is paid.
  for (int hit = 0; hit < 5; ++hit)
    crow.ReceiveDamage(2);
  EXPECT_EQ(Money(), money + 1);
  EXPECT_EQ(Scared(), 1);
  // Health stops at 0 and does not go negative. The reward belongs to the one hit that empties it.
  EXPECT_EQ(crow.healthComponent->Health(), 0);
  // A second longer than the whole wind-up, so a grab still pending from the landing would show.
  Seconds(4);
  EXPECT_FALSE(carrot.IsPickedUp()) << "the wind-up never completes";
}

TEST_F(CrowTest, TheScareRewardRoundsHalvesToEven) {
  // With the bonus 1.25 doubles to 2.5 and pays 2, and 1.75 doubles to 3.5 and pays 4. Cutting off
  // the fraction would fail on 3.5, and rounding halves up would fail on 2.5.
  for (auto [value, bonus, pay] : {std::tuple{2.5f, false, 2}, std::tuple{1.25f, true, 2},
                                   std::tuple{1.75f, true, 4}, std::tuple{1.0f, true, 2}}) {
    Controller<game::AdsController>().multiplierBonus = bonus;
    Crow& crow = SpawnCrow({1, 1, 0});
    crow.enemyValue = value;
    const uint64_t money = Money();
    crow.ReceiveDamage(100);
    EXPECT_EQ(Money(), money + pay) << value << (bonus ? " with the bonus" : "");
  }
}

TEST_F(CrowTest, ACrowCarryingItsPreyIsHurtButPaysNothing) {
  Plant& carrot = Crop(10, 10);
  Crow& crow = Landed(carrot);
  // Past the three-second wind-up, so the crow is already fleeing with the carrot.
  Seconds(3.2f);
  ASSERT_TRUE(crow.carryPlant);
  const uint64_t money = Money();
  game::HealthBar& bar = *crow.healthBar;
  crow.ReceiveDamage(1);
  // A hit of 1 leaves 2 of 3 health, so the bar heads for two thirds of its full width. That
  // target is set at once, while showing the bar takes time, hence the half second before Alpha is
  // read.
  EXPECT_NEAR(bar.targetBarWidth, bar.fullSize.x * 2 / 3, 1e-4f) << "the bar drops";
  Seconds(0.5f);
  EXPECT_GT(bar.Alpha(), 0) << "and shows";
  crow.ReceiveDamage(10);
  EXPECT_EQ(crow.state, AIState::Flee);
  // Even at 0 health it keeps its prey: once the plant is taken, damage neither wins it back nor
  // pays.
  EXPECT_TRUE(crow.carryPlant);
  EXPECT_TRUE(carrot.IsPickedUp());
  EXPECT_EQ(Money(), money);
  EXPECT_EQ(Scared(), 0);
}

TEST_F(CrowTest, ItsPlantLeavingPlaySendsItToAnotherOrWandering) {
  Plant& first = Crop(10, 10);
  Crow& crow = SpawnCrow({5, 5, 0});
  crow.SetTargetPlant(&first);
  // Planted after the target was set, so the crow can only come to it through the removal of the
  // first plant.
  Plant& second = Crop(12, 10);
  first.RemovePlant();
  // No frame runs between RemovePlant and this check. The crow has to choose again within that
  // call, so that it is not left holding a plant out of play.
  EXPECT_EQ(crow.targetPlant, &second);
  EXPECT_TRUE(second.IsTargeted());
  second.RemovePlant();
  EXPECT_EQ(crow.targetPlant, nullptr);
  EXPECT_EQ(crow.state, AIState::Wander);
}

TEST_F(CrowTest, CrowsComeEveryTwoMinutesOfPlayOnTheRingUpToTheMost) {
  // Weeds could start play from 120 s on.
  Seconds(110);
  EXPECT_TRUE(Enemies().activeEnemies.empty()) << "no crows before play starts";
  Crop(10, 10);
  // The two minutes start with the planting. If the 110 seconds before it counted, crows would
  // turn up ten seconds after the crop.
  Seconds(119.5f);
  EXPECT_TRUE(Enemies().activeEnemies.empty());
  Seconds(1);
  ASSERT_FALSE(Enemies().activeEnemies.empty());
  EXPECT_LE(Enemies().activeEnemies.size(), 2u);
  for (const game::Enemy* enemy : Enemies().activeEnemies)
    EXPECT_NEAR(enemy->gameObject().Position().Length(), 20, 0.1f);
}

TEST_F(CrowTest, ASpawnAttemptFillsOnlyFreePlaces) {
  // Each round fills or trims the list to inPlay and then tries once. At 4 one crow is added, at 5
  // the level is full, and at 3 one comes although two places are free.
  for (auto [inPlay, added] : {std::tuple{4, 1}, std::tuple{5, 0}, std::tuple{3, 1}}) {
    while (static_cast<int>(Enemies().activeEnemies.size()) < inPlay)
      SpawnCrow({20, 0, 0});
    // This loop ends because DisableObject takes the crow out of activeEnemies.
    while (static_cast<int>(Enemies().activeEnemies.size()) > inPlay)
      Enemies().activeEnemies.back()->DisableObject();
    Enemies().SpawnEnemies();
    EXPECT_EQ(static_cast<int>(Enemies().activeEnemies.size()), inPlay + added) << inPlay;
  }
}

class CrowSaveTest : public CrowTest {
 protected:
  Crow& OnlyCrow() {
    EXPECT_EQ(Enemies().activeEnemies.size(), 1u);
    return *static_cast<Crow*>(Enemies().activeEnemies.front());
  }
  // Crows and plants from before the reload must not be used afterwards. Tests copy the values
  // they compare, such as the waiting time, and fetch the new objects through OnlyCrow or the
  // grid.
  void SaveAndReload() {
    Saves().Save();
    ReloadScene();
  }
};

TEST_F(CrowSaveTest, ACrowAfterAPlantComesBackAfterTheSamePlant) {
  Crop(10, 10);
  Crow& crow = SpawnCrow({5, 5, 0});
  crow.SetTargetPlant(Plants().GetPlantOnGrid({10, 10}));
  crow.ReceiveDamage(1);
  SaveAndReload();
  Crow& restored = OnlyCrow();
  Plant* carrot = Plants().GetPlantOnGrid({10, 10});
  ASSERT_NE(carrot, nullptr);
  // The link is saved as the plant's cell and turned back into pointers on loading, so the plants
  // have to stand before the crow looks for its own. Health comes back as damaged, 3 - 1 = 2,
  // while the maximum stays 3.
  EXPECT_EQ(restored.targetPlant, carrot);
  EXPECT_EQ(carrot->targetedBy, &restored);
  EXPECT_EQ(restored.state, AIState::Move);
  EXPECT_EQ(restored.healthComponent->Health(), 2);
  EXPECT_EQ(restored.healthComponent->MaxHealth(), 3);
}

TEST_F(CrowSaveTest, AWaitingCrowWaitsItsFullDrawnTimeAgain) {
  Crop(10, 10);
  Crow& crow = SpawnCrow({5, 5, 0});
  const float wait = crow.findTargetTime;
  Seconds(10);
  SaveAndReload();
  Crow& restored = OnlyCrow();
  EXPECT_EQ(restored.findTargetTime, wait);
  EXPECT_TRUE(restored.WaitingForTarget());
  // The ten seconds waited before the save do not count: a draw of 40 runs for 40 seconds after
  // the load, not 30.
  Seconds(wait - 0.5f);
  EXPECT_EQ(restored.targetPlant, nullptr);
  Seconds(1);
  EXPECT_NE(restored.targetPlant, nullptr);
}

TEST_F(CrowSaveTest, ACrowSavedWhileFleeingFleesAgainUnpaid) {
  Crow& crow = SpawnCrow({2, 0, 0});
  crow.ReceiveDamage(5);
  ASSERT_EQ(crow.state, AIState::Flee);
  SaveAndReload();
  // Read after the reload, so that any pay seen below would come from restoring the crow.
  // Returning in Flee with 0 health must not count as a new scare; the 1 in Scared is from before
  // the save.
  const uint64_t money = Money();
  const float xp = Experience();
  Crow& restored = OnlyCrow();
  EXPECT_EQ(restored.state, AIState::Flee);
  EXPECT_EQ(restored.healthComponent->Health(), 0);
  EXPECT_EQ(Money(), money);
  EXPECT_FLOAT_EQ(Experience(), xp);
  EXPECT_EQ(Scared(), 1);
  EXPECT_TRUE(RunUntil([&] { return restored.disabled; }, 20)) << "and leaves the level";
  EXPECT_EQ(Money(), money);
}

TEST_F(CrowSaveTest, ACarriedPlantIsNotLinkedAndTheCrowComesBackWithoutPrey) {
  Plant& carrot = Crop(10, 10);
  Crow& crow = Landed(carrot);
  Seconds(3.2f);
  ASSERT_TRUE(crow.carryPlant);
  // With its prey in the beak the crow saves the cell (0, 0), which stands for no plant, and not
  // the (10, 10) it robbed.
  ASSERT_EQ(crow.GetSaveData()->GetPlantGridPosition(), (engine::Vec2Int{0, 0}));
  // A second crop shows that plants do load, and that the restored crow is not given another plant
  // in place of the lost one.
  Crop(4, 4);
  SaveAndReload();
  Crow& restored = OnlyCrow();
  EXPECT_FALSE(restored.carryPlant);
  EXPECT_EQ(restored.targetPlant, nullptr);
  // The carrot in its beak was stolen: it does not come back, in the air or on the field.
  ASSERT_EQ(Plants().activePlants.size(), 1u);
  EXPECT_EQ(Plants().activePlants.front()->gridPosition, (engine::Vec2Int{4, 4}));
}

TEST_F(CrowSaveTest, ACrowBackFromThePoolWearsTheLookOfARestingCrow) {
  Crow& crow = SpawnCrow({1, 0, 0});
  crow.aiMovement->Wander();
  ASSERT_TRUE(crow.crowFlyObject->ActiveSelf());
  crow.DisableObject();
  Crow& again = SpawnCrow({20, 0, 0});
  // It must be the same object, or the checks below would say nothing about reuse. It went into
  // the pool in its flying look, so spawning has to switch both objects back.
  ASSERT_EQ(&again, &crow);
  EXPECT_TRUE(again.crowObject->ActiveSelf());
  EXPECT_FALSE(again.crowFlyObject->ActiveSelf());
}

TEST_F(CrowSaveTest, BadEntriesAreSkippedWithALineAndTheRestLoads) {
  Crop(10, 10);
  SpawnCrow({1, 1, 0});
  Saves().Save();
  // The shared pointer keeps this entry alive when the list is replaced below. It goes in last, so
  // loading has to get past the bad entries to reach it.
  auto good = Saves().saveData->enemies.front();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Only the id, x, the target cell's column and the health vary, so each bad entry differs from a
  // usable one in a single value.
  auto entry = [&](std::string id, float x, int cellX, float health) {
    return std::make_shared<game::EnemySaveData>(id, engine::Vec3{x, 1, 0}, engine::Rotation{},
                                                 health, cellX, 0, 40.0f);
  };
  // Written by hand: the live crows and weeds would replace the lists at the save.
  Enemies().SetEnabled(false);
  Plants().SetEnabled(false);
  // A cell can be off the grid on either side, 5000 or -3. NaN needs a check of its own, because
  // ordering comparisons with it are false and a range test can let it through.
  Saves().saveData->enemies = {entry("raven", 1, 0, 3),   entry("crow", nan, 0, 3),
                               entry("crow", 1, 5000, 3), entry("crow", 1, -3, 3),
                               entry("crow", 1, 0, nan),  good};
  auto weed = [](std::string id, float x) {
    return std::make_shared<game::PlantSaveData>(id, engine::Vec3{x, 0, 0}, engine::Rotation{}, 1,
                                                 1, 0, false, 0, 1);
  };
  Saves().saveData->weeds = {weed("thistle", 0), weed("weed", nan), weed("weed", 0.25f)};
  Saves().Save();
  ReloadScene();
  // One of six crows and one of three weeds remain: the entry kept from the first save and the
  // weed at 0.25.
  EXPECT_EQ(Enemies().activeEnemies.size(), 1u);
  EXPECT_EQ(Plants().activeWeeds.size(), 1u);
  EXPECT_TRUE(engine.log().Contains("Missing prefab with id: thistle"));
  EXPECT_TRUE(engine.log().Contains("Saved weed skipped: its position is not a number"));
  EXPECT_TRUE(engine.log().Contains("Missing prefab with id: raven"));
  EXPECT_TRUE(engine.log().Contains("its position is not a number"));
  EXPECT_TRUE(engine.log().Contains("its target cell is off the grid"));
  EXPECT_TRUE(engine.log().Contains("its health or waiting time is not a number"));
  EXPECT_EQ(Plants().activePlants.size(), 1u) << "the rest of the slot loads";
}

}  // namespace
