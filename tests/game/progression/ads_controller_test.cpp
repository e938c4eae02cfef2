/*
 * Checks the two rewards of a rewarded break: a payout bonus that doubles for sixty seconds of
 * game time, and a locked tile opened free of charge. The reward is handed to ShowRewardedBreak as
 * a callback, and the break sets the time scale to 1 once the callback has run. Free land goes to
 * the tile position given beforehand, so that position must be set before the reward is received.
 * The first group of tests works on the controller and the button components directly, the second
 * presses the buttons on the display with the pointer.
 */
#include "game/progression/ads_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/core/money_component.h"
#include "game/field/grid_controller.h"
#include "game/interaction/cursor_controller.h"
#include "game/items/items_controller.h"
#include "game/progression/bonus_multiplier_button.h"
#include "game/progression/unlock_land_button.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

class AdsControllerTest : public testing_support::GameSceneFixture {
 protected:
  game::AdsController& Ads() { return Controller<game::AdsController>(); }
};

TEST_F(AdsControllerTest, TheBonusDoublesForSixtySecondsOfUnpausedPlay) {
  // Collects the on and off notices; the bonus is granted twice below, yet one true and one false
  // are expected.
  std::vector<bool> running;
  auto subscription =
      Ads().onMultiplierBonusUpdate.Subscribe([&](bool on) { running.push_back(on); });
  Ads().ShowRewardedBreak([this] { Ads().ReceiveMultiplierBonus(); });
  EXPECT_FLOAT_EQ(Ads().GetMultiplierBonus(), 2);
  // A second grant while the bonus runs does not add its own minute: the end still falls between
  // 59.5 and 60.5 seconds of play.
  Ads().ReceiveMultiplierBonus();
  Seconds(30);
  engine.time().timeScale = 0;
  Seconds(100);
  engine.time().timeScale = 1;
  EXPECT_TRUE(Ads().HasMultiplierBonus()) << "the countdown stands still while paused";
  // 30 + 29.5 makes 59.5 seconds, just short of the end; the 100 paused seconds do not count.
  Seconds(29.5f);
  EXPECT_TRUE(Ads().HasMultiplierBonus());
  Seconds(1);
  EXPECT_FALSE(Ads().HasMultiplierBonus());
  EXPECT_FLOAT_EQ(Ads().GetMultiplierBonus(), 1);
  EXPECT_EQ(running, (std::vector<bool>{true, false}));
}

TEST_F(AdsControllerTest, ABreakAlwaysLeavesTheGameRunning) {
  engine.time().timeScale = 0;
  // The callback cannot leave -1 here, so reading 0 afterwards also proves that it ran.
  float scaleDuringReward = -1;
  Ads().ShowRewardedBreak([&] { scaleDuringReward = engine.time().timeScale; });
  EXPECT_FLOAT_EQ(scaleDuringReward, 0);
  // The game was paused before the break, and the break still sets the scale to 1 instead of
  // restoring the 0 it found.
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
}

TEST_F(AdsControllerTest, FreeLandOpensALockedTileWithoutChargingAndOnlyInsideTheField) {
  auto& grid = Controller<game::GridController>();
  int unlocked = 0;
  auto subscription = grid.onUnlockedLand.Subscribe([&] { ++unlocked; });
  // A position outside the field opens no tile and raises no unlock event.
  Ads().SetTilePosition({40, 40, 0});
  Ads().ShowRewardedBreak([this] { Ads().ReceiveFreeLand(); });
  EXPECT_EQ(unlocked, 0);

  const engine::Vec3 locked = grid.GetWorldPositionOfTile({2, 3, 0});
  // The tile has to be locked to begin with, or the check after the reward would prove nothing.
  ASSERT_FALSE(grid.GridIsSand(locked));
  Ads().SetTilePosition(locked);
  Ads().ShowRewardedBreak([this] { Ads().ReceiveFreeLand(); });
  EXPECT_TRUE(grid.GridIsSand(locked));
  EXPECT_EQ(unlocked, 1);
  // 100 is the starting money, so the tile cost nothing.
  EXPECT_EQ(Component<game::MoneyComponent>("GameComponents").GetMoney(), 100u);
}

TEST_F(AdsControllerTest, TheBonusButtonHidesWhileTheBonusRuns) {
  auto& button = Component<game::BonusMultiplierButton>("BonusMultiplierButton");
  EXPECT_TRUE(button.gameObject().ActiveSelf());
  // The bonus starts and the button hides within this call; no frame is needed in between.
  button.Click();
  EXPECT_TRUE(Ads().HasMultiplierBonus());
  EXPECT_FALSE(button.gameObject().ActiveSelf());
  // A click on the hidden button must not prolong the bonus, which is over after the 61 seconds
  // that follow.
  button.Click();
  Seconds(61);
  EXPECT_FALSE(Ads().HasMultiplierBonus());
  EXPECT_TRUE(button.gameObject().ActiveSelf());
}

TEST_F(AdsControllerTest, TheLandButtonGivesTheTileUnderThePointerWhileTheShovelIsInHand) {
  auto& button = Component<game::UnlockLandButton>("UnlockLandButton");
  auto& cursors = Controller<game::CursorController>();
  auto& grid = Controller<game::GridController>();
  cursors.ShowCursor("Hand");
  EXPECT_FALSE(button.gameObject().ActiveSelf());
  cursors.ShowCursor("Shovel");
  EXPECT_TRUE(button.gameObject().ActiveSelf());

  // Outside the field the button gives nothing.
  MoveTo({30, 0});
  Frames(1);
  button.Click();
  // No tile was opened, so the button stays on offer for another try.
  EXPECT_TRUE(button.gameObject().ActiveSelf());

  const engine::Vec3 locked = grid.GetWorldPositionOfTile({8, 2, 0});
  MoveTo(locked);
  // A frame lets the new pointer position arrive before the button uses it.
  Frames(1);
  button.Click();
  EXPECT_TRUE(grid.GridIsSand(locked));
  EXPECT_FALSE(button.gameObject().ActiveSelf());
  EXPECT_EQ(Component<game::MoneyComponent>("GameComponents").GetMoney(), 100u);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
}

}  // namespace

namespace {

// The two buttons on the display, pressed with the pointer.
class RewardButtonsTest : public testing_support::GameSceneFixture {
 protected:
  uint64_t Money() { return Component<game::MoneyComponent>("GameComponents").GetMoney(); }
  // Drops a carrot (worth 3) and touches it once it may be collected.
  uint64_t CollectACarrot() {
    const uint64_t before = Money();
    engine::GameObject* carrot =
        Controller<game::ItemsController>().SpawnPrefab("carrot", engine::Vec3{0, 0, 0}, false);
    // Outlasts the time in which a fresh drop cannot be picked up yet.
    Seconds(1.2f);
    MoveTo(carrot->Position());
    Frames(3);
    // Moves off the drop point, so that the next carrot at the origin does not appear under a
    // waiting pointer.
    MoveTo({0, -3, 0});
    Frames(2);
    return Money() - before;
  }
};

TEST_F(RewardButtonsTest, TheBonusButtonDoublesPayoutsForAMinute) {
  EXPECT_EQ(CollectACarrot(), 3u);
  ASSERT_TRUE(ClickButton("GameCanvas/BonusMultiplierButton"));
  EXPECT_FALSE(engine.scene().Find("GameCanvas/BonusMultiplierButton")->ActiveSelf());
  EXPECT_EQ(CollectACarrot(), 6u);
  // The collection above took a little over 1.2 seconds, so 58 more end just below sixty. The next
  // collection waits another 1.2 seconds, so its payout falls after the end and is back to 3.
  Seconds(58);
  EXPECT_FALSE(engine.scene().Find("GameCanvas/BonusMultiplierButton")->ActiveSelf());
  EXPECT_EQ(CollectACarrot(), 3u) << "sixty seconds are over";
  EXPECT_TRUE(engine.scene().Find("GameCanvas/BonusMultiplierButton")->ActiveSelf());
}

TEST_F(RewardButtonsTest, TheFreeLandButtonOpensTheTileLastPointedAt) {
  auto& grid = Controller<game::GridController>();
  const engine::Vec3 locked = CellCentre(8, 10);
  ASSERT_FALSE(grid.GridIsSand(locked));
  MoveTo(locked);
  // The tile must be noted before the pointer leaves it for the button, because the reward goes to
  // the tile last pointed at on the field.
  Frames(2);
  ASSERT_TRUE(ClickButton("GameCanvas/UnlockLandButton"));
  EXPECT_TRUE(grid.GridIsSand(locked));
  EXPECT_EQ(Money(), 100u);
  EXPECT_FALSE(engine.scene().Find("GameCanvas/UnlockLandButton")->ActiveSelf());
}

}  // namespace
