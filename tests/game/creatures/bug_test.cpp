/*
 * Checks a butterfly's stay: how the controller lets it in, how it leaves unpaid when its time is
 * up, how the net turns it into coins and experience, and how it comes through a save. The
 * controller's activeBugs is the shared list, which spawning fills and expiry empties. Tests
 * either let the controller's clock run or place a bug with SpawnBug and overwrite its value or
 * secondsAlive, so that random draws do not decide the result.
 */
#include "game/creatures/bug.h"

#include <gtest/gtest.h>

#include "game/core/experience_component.h"
#include "game/core/money_component.h"
#include "game/creatures/bugs_controller.h"
#include "game/interaction/cursor_controller.h"
#include "game/interaction/my_cursor.h"
#include "game/persistence/bug_save_data.h"
#include "game/persistence/save_load_controller.h"
#include "game/progression/ads_controller.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

using game::Bug;

class BugTest : public testing_support::GameSceneFixture {
 protected:
  game::BugsController& Bugs() { return Controller<game::BugsController>(); }
  game::CursorController& Cursors() { return Controller<game::CursorController>(); }
  void UnlockNet() { Cursors().FindCursor("Net")->unlocked = true; }
  Bug& SpawnBug(engine::Vec3 at) {
    engine::GameObject* object = Bugs().SpawnPrefab("butterfly", at, engine::Rotation{}, false);
    EXPECT_NE(object, nullptr);
    return *object->GetComponent<Bug>();
  }
  uint64_t Money() { return Component<game::MoneyComponent>("GameComponents").GetMoney(); }
  // Statistics are kept by id, so this must name the same id that SpawnBug uses.
  int Caught() { return Saves().statisticsData->bugsCaught.Get("butterfly"); }
};

TEST_F(BugTest, ButterfliesComeOnlyOnceTheNetIsOwnedAndNeverPastTheirCap) {
  // Set by hand, so that the empty field after 35 seconds is owed to the missing net and not to
  // play not having begun.
  Bugs().gameStart = true;
  Seconds(35);
  EXPECT_TRUE(Bugs().activeBugs.empty()) << "no net, no butterflies";
  EXPECT_FALSE(Bugs().netUnlocked);
  UnlockNet();
  Seconds(10);
  EXPECT_TRUE(Bugs().netUnlocked) << "remembered once seen";
  // The first spawn brings one or two. Six more waits of ten seconds give the controller time to
  // pass three if nothing held it back.
  const size_t first = Bugs().activeBugs.size();
  EXPECT_GE(first, 1u);
  EXPECT_LE(first, 2u);
  for (int i = 0; i < 6; ++i) {
    Seconds(10);
    EXPECT_LE(Bugs().activeBugs.size(), 3u);
  }
}

TEST_F(BugTest, WithTwoInPlayAndRoomForOneASpawnAddsExactlyOne) {
  UnlockNet();
  SpawnBug({0, 0, 0});
  SpawnBug({1, 0, 0});
  // Called directly, without the clock. If the attempt draws two, it has to be cut to the one free
  // place.
  Bugs().TrySpawn();
  EXPECT_EQ(Bugs().activeBugs.size(), 3u);
}

TEST_F(BugTest, ABugLeavesWhenItsLifeIsUpAndPaysNothing) {
  Bug& bug = SpawnBug({0, 0, 0});
  // The draw includes the minimum and excludes the maximum.
  EXPECT_GE(bug.secondsAlive, bug.secondsAliveMin);
  EXPECT_LT(bug.secondsAlive, bug.secondsAliveMax);
  bug.secondsAlive = 2;
  const uint64_t money = Money();
  Seconds(2.1f);
  EXPECT_TRUE(bug.disabled);
  EXPECT_TRUE(Bugs().activeBugs.empty());
  EXPECT_EQ(Money(), money);
  EXPECT_EQ(Caught(), 0);
}

// value is what the bug is worth, coins what the player must receive: the bonus doubles 3 to 6,
// while 0 stays 0.
struct CatchCase {
  const char* name;
  int value;
  bool bonus;
  int coins;
};

class BugCatchTest : public BugTest, public ::testing::WithParamInterface<CatchCase> {};

TEST_P(BugCatchTest, TheNetCatchesABugForExperienceAndItsCoins) {
  const CatchCase& c = GetParam();
  UnlockNet();
  Controller<game::AdsController>().multiplierBonus = c.bonus;
  Bug& bug = SpawnBug({0, 0, 0});
  bug.value = c.value;
  auto& experience = Component<game::ExperienceComponent>("GameComponents");
  const float xp = experience.Experience();
  const uint64_t money = Money();
  Cursors().ShowCursor("Net");
  // Resting the net on it is enough: the first hover fires on entering.
  MoveTo(bug.gameObject().Position());
  Frames(2);
  EXPECT_TRUE(bug.disabled);
  EXPECT_EQ(Money(), money + c.coins);
  // Experience and the count do not hang on the value: the Worthless case pays no coins but must
  // pass here too.
  EXPECT_GT(experience.Experience(), xp);
  EXPECT_EQ(Caught(), 1);
}

INSTANTIATE_TEST_SUITE_P(Catches, BugCatchTest,
                         ::testing::Values(CatchCase{"Plain", 3, false, 3},
                                           CatchCase{"Bonus", 3, true, 6},
                                           CatchCase{"Worthless", 0, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BugTest, OtherToolsPassOverABug) {
  Bug& bug = SpawnBug({0, 0, 0});
  Cursors().ShowCursor("Hand");
  // The same tool and click hurt a crow; a bug must not react to them.
  Click(bug.gameObject().Position());
  Frames(1);
  EXPECT_FALSE(bug.disabled);
}

TEST_F(BugTest, ABugIsSavedWithTheLifeItHasLeft) {
  Bug& bug = SpawnBug({1, 1, 0});
  bug.secondsAlive = 1;
  Saves().Save();
  ReloadScene();
  ASSERT_EQ(Bugs().activeBugs.size(), 1u);
  Bug& back = *Bugs().activeBugs[0];
  // The time left comes from the save and is not drawn again, or each reload would give the bug a
  // new life.
  EXPECT_EQ(back.secondsAlive, 1);
  Seconds(1.1f);
  EXPECT_TRUE(back.disabled) << "its last second runs out after the load";
}

}  // namespace
