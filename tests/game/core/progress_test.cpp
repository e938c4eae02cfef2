/*
 * Runs the real game scene to check experience, levels, money, pausing and game start together.
 * Gains go in through GameController, which applies the multipliers, updates the experience
 * component and shows a label. The level and experience end up in the save record, and level-ups
 * in a log file within the save slot. The tests read those results back from the components, the
 * events, the statistics and the log.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "game/content/data_controller.h"
#include "game/core/experience_component.h"
#include "game/content/float_container.h"
#include "game/core/game_controller.h"
#include "game/core/money_component.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/labels/labels_controller.h"
#include "game/progression/ads_controller.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

using game::LabelsController;

// Looks up the components once the base fixture has built the scene and records each level event.
// The raw pointers belong to that scene, so after ReloadScene they have to be looked up anew.
class ProgressTest : public testing_support::GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    game = &Controller<game::GameController>();
    experience = &Component<game::ExperienceComponent>("GameComponents");
    money = &Component<game::MoneyComponent>("GameComponents");
    labels = &Controller<LabelsController>();
    subscriptions.push_back(experience->onLevelChange.Subscribe([this](int level, int count) {
      levelEvents.push_back({level, count});
    }));
  }

  std::string LastXpLabel() const {
    // There is no label before the first gain, hence the null check.
    const auto* label = labels->LastLabel(LabelsController::Kind::Plain);
    return label ? label->text : "";
  }
  std::string GameLog() const {
    // A log that does not exist yet reads as empty text, which lets tests compare before and after
    // without a special case.
    std::ifstream file(Saves().GetSaveSlotPath() + "/game.log");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  game::SaveLoadController& Saves() const { return *game::SaveLoadController::instance; }

  game::GameController* game = nullptr;
  game::ExperienceComponent* experience = nullptr;
  game::MoneyComponent* money = nullptr;
  LabelsController* labels = nullptr;
  std::vector<std::pair<int, int>> levelEvents;
  std::vector<engine::Subscription> subscriptions;
};

TEST_F(ProgressTest, GainIsMultipliedByTheContentMultiplierAndTheBonus) {
  game->xpMultiplier->value = 1.1f;
  auto& ads = Controller<game::AdsController>();
  ads.multiplierBonus = true;
  ads.multiplier = 2;
  game->ReceiveExperiencePoints({1, 2, 0}, 3);
  // 3 points * 1.1 from the content * 2 from the bonus = 6.6. The near comparison allows for float
  // error in the product.
  EXPECT_NEAR(experience->Experience(), 6.6f, 1e-5f);
  EXPECT_EQ(LastXpLabel(), "6.6xp");
  EXPECT_EQ(labels->LastLabel(LabelsController::Kind::Plain)->position, (engine::Vec3{1, 2, 0}));
}

TEST_F(ProgressTest, TheMultiplierIsTheContentsOwnContainer) {
  auto& data = Component<game::DataController>("DATA");
  // Compares the pointers: an upgrade applied to the content has to reach the game without being
  // copied over.
  EXPECT_EQ(game->xpMultiplier, data.gameData->xpMultiplier);
}

TEST_F(ProgressTest, LabelsRoundTheGainToTwoDecimalsHalfToEven) {
  struct Case {
    float gain;
    const char* label;
  };
  // 0.125 and 0.375 are exact in binary and so are true ties: the first goes down to 0.12, the
  // second up to 0.38, each to the even digit. Whole numbers and single decimals carry no padding.
  for (const Case& c :
       {Case{0.125f, "0.12xp"}, Case{0.375f, "0.38xp"}, Case{2.5f, "2.5xp"}, Case{4, "4xp"}}) {
    game->ReceiveExperiencePoints({}, c.gain);
    EXPECT_EQ(LastXpLabel(), c.label) << c.gain;
  }
}

TEST_F(ProgressTest, CrossingThreeThresholdsRaisesOneLevelEventAndWritesOneLogLine) {
  // Drops events raised while the scene started, so only those of this gain are counted.
  levelEvents.clear();
  game->ReceiveExperiencePoints({}, 65);
  EXPECT_EQ(experience->GetLevel(), 3);
  ASSERT_EQ(levelEvents.size(), 1u);
  // The pair is the level reached and the number of levels gained at once.
  EXPECT_EQ(levelEvents[0], (std::pair<int, int>{3, 3}));
  // Wall-clock seconds played: a slow run may count one.
  EXPECT_TRUE(std::regex_match(
      GameLog(),
      std::regex("Reached Level 3 --- Time Player played: [0-9]+ --- Money player had: 100\n")))
      << GameLog();
  // Progress is counted from the start of the level: level 3 begins at 60, so 65 points give 5 of
  // the 40 needed for the next one.
  EXPECT_EQ(experience->GetLabel(), "5/40");
  EXPECT_NEAR(experience->GetPercentageToNextLevel(), 5.0f / 40.0f, 1e-5f);

  game->ReceiveExperiencePoints({}, 1);
  EXPECT_EQ(levelEvents.size(), 1u) << "a gain below the next threshold raises no level event";
}

TEST_F(ProgressTest, AtTheCapEveryGainReportsTheLevelWithoutALogLine) {
  game->ReceiveExperiencePoints({}, 1000);
  EXPECT_EQ(experience->GetLevel(), 5);
  EXPECT_EQ(experience->MaxLevel(), 5);
  EXPECT_FLOAT_EQ(experience->GetPercentageToNextLevel(), 1.0f);
  const std::string log = GameLog();
  levelEvents.clear();
  game->ReceiveExperiencePoints({}, 10);
  ASSERT_EQ(levelEvents.size(), 1u);
  // At the cap the event still fires, but with 0 levels gained. Listeners that celebrate a
  // level-up have to look at the second value.
  EXPECT_EQ(levelEvents[0], (std::pair<int, int>{5, 0}));
  EXPECT_EQ(GameLog(), log);
}

TEST_F(ProgressTest, LevelAndExperienceLiveInTheSaveRecord) {
  game->ReceiveExperiencePoints({}, 12);
  EXPECT_FLOAT_EQ(Saves().saveData->experience, 12);
  EXPECT_EQ(Saves().saveData->level, 1);
}

TEST_F(ProgressTest, MoneyNeverGoesBelowZero) {
  // From the starting 100: -5 leaves 95, and -500 stops at 0 instead of wrapping round, as the
  // balance is unsigned. The explicit types choose between the signed and the wide unsigned
  // overloads, and both must respect the floor.
  money->AddMoney(int32_t{-5});
  EXPECT_EQ(money->GetMoney(), 95u);
  money->AddMoney(int32_t{-500});
  EXPECT_EQ(money->GetMoney(), 0u);
  money->AddMoney(uint64_t{30});
  money->ReduceMoney(uint64_t{50});
  EXPECT_EQ(money->GetMoney(), 0u);
  EXPECT_TRUE(engine.log().Contains("the balance stops at 0"));
}

TEST_F(ProgressTest, MoneyEventsCarryTheBalanceAndTheSignedChange) {
  std::vector<std::pair<uint64_t, int32_t>> updates;
  std::vector<std::pair<uint64_t, int32_t>> spends;
  auto a = money->onMoneyUpdate.Subscribe([&](uint64_t m, int32_t c) {
    updates.push_back({m, c});
  });
  auto b = money->onMoneySpend.Subscribe([&](uint64_t m, int32_t c) { spends.push_back({m, c}); });
  money->AddMoney(int32_t{7});
  money->ReduceMoney(int32_t{20});
  ASSERT_EQ(updates.size(), 2u);
  // The first value is the new balance: 100 + 7 = 107, then 107 - 20 = 87.
  EXPECT_EQ(updates[0], (std::pair<uint64_t, int32_t>{107, 7}));
  EXPECT_EQ(updates[1], (std::pair<uint64_t, int32_t>{87, -20}));
  ASSERT_EQ(spends.size(), 1u);
  // Here the first value is the amount spent, not the balance, unlike in the update event.
  EXPECT_EQ(spends[0], (std::pair<uint64_t, int32_t>{20, -20}));
  // Having exactly the price is enough; one coin more is not covered.
  EXPECT_TRUE(money->HasMoney(int32_t{87}));
  EXPECT_FALSE(money->HasMoney(uint64_t{88}));
  const auto& misc = Saves().statisticsData->miscStats;
  EXPECT_EQ(misc.Get("coins_collected"), 7);
  EXPECT_EQ(misc.Get("coins_spend"), 20);
}

TEST_F(ProgressTest, PausingTwiceAndUnpausingOnceRunsTheGameAgain) {
  game->PauseGame(true);
  // Pausing is a switch and not a counter, so the second call must not need a second unpause.
  game->PauseGame(true);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 0);
  game->PauseGame(false);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
  EXPECT_FALSE(game->paused);
}

TEST_F(ProgressTest, PlayStartsOnceWhateverTheNumberOfPlantsBuilt) {
  int starts = 0;
  auto subscription = game->onGameStart.Subscribe([&] { ++starts; });
  // Each plant built reports in, but only the first starts play.
  for (int i = 0; i < 5; ++i)
    game->PlantBuild();
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(game->gameStart);
}

TEST_F(ProgressTest, ALoadedGameReportsItsLevelAtStartWithoutNotices) {
  // 35 points reach level 2, which begins at 30, leaving 5 of 30 towards level 3.
  game->ReceiveExperiencePoints({}, 35);
  Saves().Save();
  const std::string log = GameLog();
  ReloadScene();
  auto& reloaded = Component<game::ExperienceComponent>("GameComponents");
  EXPECT_EQ(reloaded.GetLevel(), 2);
  EXPECT_FLOAT_EQ(reloaded.Experience(), 35);
  EXPECT_EQ(reloaded.GetLabel(), "5/30");
  // Restoring a level is not reaching it: a second log line here would appear at every load.
  EXPECT_EQ(GameLog(), log);
}

}  // namespace
