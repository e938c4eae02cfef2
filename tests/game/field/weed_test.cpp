/*
 * Follows weeds from sprouting to being pulled, with game time moved on by hand. A young weed has
 * 1 health; at the end of its 20 second cycle it smothers the plant on its cell, grows to 3 health
 * and may spread to a neighbouring cell. Hits from Weeding wear the health down, and the one that
 * finishes the weed pays coins and counts in the statistics. Further tests cover the rounding of
 * the pay, the random spawning and spreading, and saving.
 */
#include "game/field/weed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "game/content/data_controller.h"
#include "game/content/game_data.h"
#include "game/core/money_component.h"
#include "game/creatures/health_component.h"
#include "game/field/plants_controller.h"
#include "game/interaction/cursor_controller.h"
#include "game/interaction/my_cursor.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/effects/shake_component.h"
#include "game/presentation/labels/labels_controller.h"
#include "game/progression/ads_controller.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

using game::Plant;
using game::Weed;

// Spawns weeds and crops on chosen cells, and reads the few values the tests compare before and
// after an action.
class WeedTest : public testing_support::GameSceneFixture {
 protected:
  game::PlantsController& Plants() { return Controller<game::PlantsController>(); }
  game::MoneyComponent& Money() { return Component<game::MoneyComponent>("GameComponents"); }
  // Relies on new weeds being appended, so the last entry is the one just made. The position check
  // catches a spawn that added nothing while older weeds exist. It is an EXPECT because the fatal
  // ASSERT macros need a function that returns void.
  Weed& SpawnWeed(int x, int y) {
    Plants().SpawnWeed({x, y});
    auto* weed = static_cast<Weed*>(Plants().activeWeeds.back());
    EXPECT_EQ(weed->gridPosition, (engine::Vec2Int{x, y}));
    return *weed;
  }
  Plant& Crop(int x, int y) {
    return *Plants()
                .SpawnPrefab("carrot", CellCentre(x, y), engine::Rotation{}, false)
                ->GetComponent<game::Plant>();
  }
  float Health(Weed& weed) { return weed.healthComponent->Health(); }
  void Bonus(bool on) { Controller<game::AdsController>().multiplierBonus = on; }
  // Pulled weeds are counted among the stolen plants, under the id "weed".
  int WeedsStolen() { return Saves().statisticsData->plantsStolen.Get("weed"); }
  // The weed content of the test field: a first cycle of 20 s, then 20 s each.
  static constexpr float kCycle = 20;
};

TEST_F(WeedTest, AWeedChokesThePlantOnItsCellAtTheEndOfItsFirstCycle) {
  Plant& carrot = Crop(10, 10);
  carrot.SetWater(50);
  carrot.SetSun(50);
  Weed& weed = SpawnWeed(10, 10);
  EXPECT_EQ(Health(weed), 1);
  Seconds(5);
  EXPECT_EQ(carrot.elapsedTime, 0) << "a choked plant stops growing at once";
  const float water = carrot.Water();
  carrot.Watering(engine::Color::White());
  EXPECT_EQ(carrot.Water(), water) << "and ignores the watering can";
  // Brings the total to 5 + 14.5 = 19.5 seconds, half a second short of the cycle's end, so the
  // carrot must still stand.
  Seconds(kCycle - 5 - 0.5f);
  EXPECT_FALSE(carrot.disabled);
  // Read just before the weed strikes; the next second crosses the 20 second mark, and any refund
  // would show against this value.
  const uint64_t money = Money().GetMoney();
  Seconds(1);
  EXPECT_TRUE(carrot.disabled);
  EXPECT_EQ(Plants().GetPlantOnGrid({10, 10}), nullptr);
  EXPECT_EQ(Money().GetMoney(), money) << "smothered: no refund";
  EXPECT_TRUE(Plants().activePlants.empty());
  EXPECT_EQ(Health(weed), 3) << "grown";
  EXPECT_TRUE(weed.fullyGrown);
}

TEST_F(WeedTest, TheHandPullsAYoungWeedAtOneClickAndItPays) {
  Weed& weed = SpawnWeed(10, 10);
  Controller<game::CursorController>().ShowCursor("Hand");
  const uint64_t money = Money().GetMoney();
  // A young weed has a single point of health, so one click with the hand is enough. It pays the
  // full 5 coins.
  Click(CellCentre(10, 10));
  Frames(1);
  EXPECT_TRUE(weed.disabled);
  EXPECT_TRUE(Plants().activeWeeds.empty());
  EXPECT_FALSE(Plants().HasWeedOnGrid({10, 10}));
  EXPECT_EQ(Money().GetMoney(), money + 5);
  EXPECT_EQ(WeedsStolen(), 1);
  EXPECT_GT(Component<game::ShakeComponent>("Main Camera").multiplier, 0);
}

TEST_F(WeedTest, AGrownWeedTakesThreeHitsOrTwoWithTheBonusAndPaysRounded) {
  struct Case {
    bool bonus;
    int hits;
    int pay;
  };
  // A grown weed has 3 health, so plain hits of 1 need three. With the bonus two are enough, and
  // the pay doubles from 5 to 10.
  for (const Case& c : {Case{false, 3, 5}, Case{true, 2, 10}}) {
    Bonus(c.bonus);
    // The reference is to the weed itself and not to its slot in the list, so it holds even if the
    // weed spreads and the list grows.
    Weed& weed = SpawnWeed(10, 12);
    Seconds(kCycle + 0.5f);
    ASSERT_EQ(Health(weed), 3);
    const uint64_t money = Money().GetMoney();
    const int stolen = WeedsStolen();
    // Gives all hits but the last, so the weed must survive two plain hits or one with the bonus.
    for (int hit = 1; hit < c.hits; ++hit)
      weed.Weeding(1);
    EXPECT_FALSE(weed.disabled) << c.hits;
    weed.Weeding(1);
    EXPECT_TRUE(weed.disabled) << c.hits;
    EXPECT_EQ(Money().GetMoney(), money + c.pay);
    // A hit on a weed already pulled pays nothing more.
    weed.Weeding(1);
    EXPECT_EQ(Money().GetMoney(), money + c.pay);
    EXPECT_EQ(WeedsStolen(), stolen + 1);
  }
}

TEST_F(WeedTest, PayRoundsHalvesToTheEvenNeighbour) {
  // Each product is an exact half: 12.5 gives 12, 4.5 gives 4, 7.5 gives 8 and 2.5 gives 2.
  // Rounding halves up would give 13, 5 and 3 in three of them, and cutting off would give 7
  // instead of 8.
  for (auto [value, bonus, pay] : {std::tuple{5, 2.5f, 12}, std::tuple{3, 1.5f, 4},
                                   std::tuple{5, 1.5f, 8}, std::tuple{1, 2.5f, 2}}) {
    Plants().weedMoneyValue = value;
    Controller<game::AdsController>().multiplier = bonus;
    Bonus(true);
    Weed& weed = SpawnWeed(3, 3);
    const uint64_t money = Money().GetMoney();
    // The weed has not grown yet, so a single hit pulls it and pays.
    weed.Weeding(1);
    EXPECT_EQ(Money().GetMoney(), money + pay) << value << " x " << bonus;
  }
}

TEST_F(WeedTest, SpreadsOnlyInsideTheGridAndNeverWhenHemmedIn) {
  const int w = Plants().GridWidth();
  const int h = Plants().GridHeight();
  SpawnWeed(0, 0);
  int spread = 0;
  // At one chance in four, 40 cycles without any spread come up about once in 100,000 runs (0.75
  // to the 40th). The loop ends at the first spread, so exactly one new weed is expected.
  for (int cycle = 0; cycle < 40 && spread == 0; ++cycle) {
    Plants().ExtendWeed({0, 0});
    spread = static_cast<int>(Plants().activeWeeds.size()) - 1;
  }
  ASSERT_EQ(spread, 1) << "one cycle in four spreads";
  const engine::Vec2Int grown = Plants().activeWeeds.back()->gridPosition;
  // The corner (0, 0) has only these two neighbours inside the grid; the other two would have a
  // negative coordinate.
  EXPECT_TRUE(grown == (engine::Vec2Int{1, 0}) || grown == (engine::Vec2Int{0, 1}));

  // The far corner, walled in by weeds on its two inner sides.
  SpawnWeed(w - 1, h - 1);
  SpawnWeed(w - 2, h - 1);
  SpawnWeed(w - 1, h - 2);
  // Counted once the walls stand, so any growth in the 40 cycles below means a weed left the grid
  // or took an occupied cell.
  const size_t weeds = Plants().activeWeeds.size();
  for (int cycle = 0; cycle < 40; ++cycle)
    Plants().ExtendWeed({w - 1, h - 1});
  EXPECT_EQ(Plants().activeWeeds.size(), weeds);
}

TEST_F(WeedTest, FiveDrawsOnWeedsSpawnNothingThisTime) {
  // Every cell weeded: each of the five draws hits a weed.
  for (int x = 0; x < Plants().GridWidth(); ++x) {
    for (int y = 0; y < Plants().GridHeight(); ++y)
      Plants().SpawnWeed({x, y});
  }
  const size_t weeds = Plants().activeWeeds.size();
  // Taken after the field is filled, so only the draws of SpawnRandomWeed are counted.
  const uint64_t draws = engine.random().Draws();
  Plants().SpawnRandomWeed();
  EXPECT_EQ(Plants().activeWeeds.size(), weeds);
  // Five tries at two draws each, one per coordinate, make 10. The limit on tries keeps a full
  // field from looping forever.
  EXPECT_EQ(engine.random().Draws() - draws, 10u);
}

TEST_F(WeedTest, WeedsComeUpOnTheirOwnEveryTwoToFiveMinutes) {
  Seconds(119);
  EXPECT_TRUE(Plants().activeWeeds.empty());
  // 119 + 182 = 301 seconds, just past the longest wait of five minutes. More than one weed is
  // possible, through a second spawn or a spread, so the statistic is compared with the list and
  // not with 1.
  Seconds(182);
  ASSERT_GE(Plants().activeWeeds.size(), 1u);
  EXPECT_EQ(Saves().statisticsData->plantsPlanted.Get("weed"),
            static_cast<int>(Plants().activeWeeds.size()));
}

TEST_F(WeedTest, WeedsAreSavedAndComeBackYoung) {
  Weed& weed = SpawnWeed(4, 5);
  Seconds(kCycle + 0.5f);
  ASSERT_EQ(Health(weed), 3);
  // It may have spread at the end of its cycle; every weed comes back.
  std::vector<engine::Vec2Int> cells;
  for (const Plant* saved : Plants().activeWeeds)
    cells.push_back(saved->gridPosition);
  // Read before the reload, so that counting a restored weed again would show as a higher number.
  const int planted = Saves().statisticsData->plantsPlanted.Get("weed");
  Saves().Save();
  ReloadScene();
  ASSERT_EQ(Plants().activeWeeds.size(), cells.size());
  for (size_t i = 0; i < cells.size(); ++i) {
    // Weeds are compared index by index, so saving and loading must also keep their order.
    auto& restored = *static_cast<Weed*>(Plants().activeWeeds[i]);
    EXPECT_EQ(restored.gridPosition, cells[i]);
    EXPECT_TRUE(Plants().HasWeedOnGrid(cells[i]));
    EXPECT_EQ(Health(restored), 1) << "restoring sets no health";
  }
  EXPECT_EQ(Saves().statisticsData->plantsPlanted.Get("weed"), planted)
      << "restoring counts nothing";
}

}  // namespace
