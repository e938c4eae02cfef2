/*
 * Follows pickups from their appearance to their end: the hop, the wait before they can be taken,
 * the payout, the expiry of coins and the return from a save. Collected and expired pickups leave
 * the active list for a pool by item id, while coins and statistics record what a collection was
 * worth. The waits are chosen around two clocks that must not be mixed up: a coin left alone goes
 * after thirty seconds, and the game drops its own first coin after a minute.
 */
#include "game/items/items_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/core/game_controller.h"
#include "game/core/money_component.h"
#include "game/interaction/my_cursor.h"
#include "game/items/coin.h"
#include "game/items/food.h"
#include "game/items/item.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/labels/labels_controller.h"
#include "game/progression/ads_controller.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

using engine::Vec3;

class ItemsControllerTest : public testing_support::GameSceneFixture {
 protected:
  game::ItemsController& Items() { return Controller<game::ItemsController>(); }
  uint64_t Money() { return Component<game::MoneyComponent>("GameComponents").GetMoney(); }
  game::SaveLoadController& Saves() { return *game::SaveLoadController::instance; }
  // The component is fetched by its base type and then cast, so T must be the kind that the prefab
  // carries. Passing true for gameLoaded gives a pickup as restored from a save, which does not
  // hop. The check inside is EXPECT because googletest's ASSERT macros need a function that
  // returns void.
  template <class T = game::Item>
  T& Spawn(const std::string& id, Vec3 at = {0.5f, 0.5f}, bool gameLoaded = false) {
    engine::GameObject* object = Items().SpawnPrefab(id, at, gameLoaded);
    EXPECT_NE(object, nullptr) << id;
    return *dynamic_cast<T*>(object->GetComponent<game::Item>());
  }
  game::MyCursor& Hand() { return Component<game::MyCursor>("Cursors/Hand"); }
};

TEST_F(ItemsControllerTest, APickupWaitsASecondBeforeItCanBeCollected) {
  game::Item& carrot = Spawn("carrot");
  // At 0.9 seconds the click is refused. The 0.2 added below makes 1.1, past the limit of one
  // second, and the same click then pays 3.
  Seconds(0.9f);
  carrot.OnClick(Hand());
  EXPECT_FALSE(carrot.disabled);
  EXPECT_EQ(Money(), 100u);
  Seconds(0.2f);
  carrot.OnClick(Hand());
  EXPECT_TRUE(carrot.disabled);
  EXPECT_EQ(Money(), 103u);
  // The collected carrot moves from the active list to the pool, so its object still exists and
  // can be read above.
  EXPECT_TRUE(Items().activeItems.empty());
  EXPECT_EQ(Items().PoolSize("carrot"), 1u);
  EXPECT_EQ(Saves().statisticsData->itemsAmount.Get("carrot"), 1);
  EXPECT_EQ(
      Controller<game::LabelsController>().LastLabel(game::LabelsController::Kind::Coin)->text,
      "3");
}

TEST_F(ItemsControllerTest, PayoutsAreRoundedHalfToEven) {
  auto& ads = Controller<game::AdsController>();
  ads.multiplierBonus = true;
  struct Case {
    const char* id;
    float multiplier;
    uint64_t paid;
  };
  // carrot pays 3, honey 6, apple 5, coin 1.
  for (const Case& c : {Case{"carrot", 2, 6}, Case{"apple", 0.5f, 2}, Case{"honey", 1.25f, 8},
                        Case{"carrot", 0.5f, 2}, Case{"coin", 2.5f, 2}}) {
    ads.multiplier = c.multiplier;
    game::Item& item = Spawn(c.id);
    // Skips the wait of a second, which plays no part in the rounding.
    item.canBePickedUp = true;
    const uint64_t before = Money();
    item.Collect();
    // Before rounding the five are 3 x 2 = 6, 5 x 0.5 = 2.5, 6 x 1.25 = 7.5, 3 x 0.5 = 1.5 and 1 x
    // 2.5 = 2.5. A half goes to the even neighbour, so 2.5 pays 2, 1.5 pays 2 and 7.5 pays 8.
    EXPECT_EQ(Money() - before, c.paid) << c.id << " x " << c.multiplier;
  }
}

TEST_F(ItemsControllerTest, APickupWithoutValueIsRemovedWithoutCounting) {
  game::Item& poop = Spawn("poop");
  poop.canBePickedUp = true;
  poop.Collect();
  EXPECT_TRUE(poop.disabled);
  EXPECT_EQ(Money(), 100u);
  // The count stays at 0 although the item was removed, while its key is still present in the
  // statistics.
  EXPECT_EQ(Saves().statisticsData->itemsAmount.Get("poop"), 0);
  EXPECT_TRUE(Saves().statisticsData->itemsAmount.Contains("poop"));
}

TEST_F(ItemsControllerTest, AnUncollectedCoinGoesAfterThirtySecondsAndPaysNothing) {
  Items().SpawnCoin();
  ASSERT_EQ(Items().activeItems.size(), 1u);
  auto* coin = dynamic_cast<game::Coin*>(Items().activeItems[0]);
  ASSERT_NE(coin, nullptr);
  EXPECT_TRUE(game::GameController::levelBounds.Contains(coin->gameObject().Position().XY()));
  Seconds(29.5f);
  EXPECT_EQ(Items().activeItems.size(), 1u);
  Seconds(1);
  EXPECT_TRUE(Items().activeItems.empty());
  EXPECT_EQ(Money(), 100u);
  EXPECT_EQ(Items().PoolSize("coin"), 1u);
}

TEST_F(ItemsControllerTest, ACoinTouchedInItsFirstSecondStaysAndNoLongerExpires) {
  Items().SpawnCoin();
  auto* coin = dynamic_cast<game::Coin*>(Items().activeItems[0]);
  coin->OnClick(Hand());
  EXPECT_FALSE(coin->disabled);
  // The early touch does not collect the coin, but it does stop the expiry timer.
  EXPECT_FALSE(coin->TimerRunning());
  // Longer than the thirty seconds of an untouched coin, yet short of the minute at which the game
  // drops one itself, so the one active item has to be this coin.
  Seconds(40);
  EXPECT_EQ(Items().activeItems.size(), 1u);
  coin->OnClick(Hand());
  EXPECT_EQ(Money(), 101u);
}

TEST_F(ItemsControllerTest, TheFirstCoinComesAfterAMinuteThenEveryHalfToWholeMinute) {
  Seconds(59);
  EXPECT_TRUE(Items().activeItems.empty());
  // This brings the total to 60.5 seconds, just past the first minute.
  Seconds(1.5f);
  EXPECT_EQ(Items().activeItems.size(), 1u);
  EXPECT_GE(Items().coinsSpawnTime, 29);
  EXPECT_LE(Items().coinsSpawnTime, 60);
}

TEST_F(ItemsControllerTest, ADroppedPickupHopsAndARestoredOneDoesNot) {
  game::Item& dropped = Spawn("carrot", {0, 0});
  EXPECT_TRUE(dropped.Hopping());
  Seconds(1.1f);
  EXPECT_FALSE(dropped.Hopping());
  const Vec3 landed = dropped.gameObject().Position();
  // The sideways force varies between -0.5 and 0.5, so the test can only ask that the carrot moved
  // and that the force is in range, not where it landed.
  EXPECT_NE(landed, (Vec3{0, 0, 0}));
  EXPECT_GE(dropped.jumpForce.x, -0.5f);
  EXPECT_LE(dropped.jumpForce.x, 0.5f);

  game::Item& restored = Spawn("carrot", {1, 1}, true);
  EXPECT_FALSE(restored.Hopping());
  Seconds(1.1f);
  EXPECT_EQ(restored.gameObject().Position(), (Vec3{1, 1, 0}));
  EXPECT_TRUE(restored.canBePickedUp);
}

TEST_F(ItemsControllerTest, PickupsAreSavedWhereTheyAreAndRestoredWithoutTimers) {
  Spawn("honey", {2, 2});
  Frames(20);  // still hopping
  // Read in the same frame as the save below, since a further frame of hopping would move the
  // honey away from the saved position.
  const Vec3 midHop = Items().activeItems[0]->gameObject().Position();
  Items().SpawnCoin();
  Saves().Save();
  ASSERT_EQ(Saves().saveData->items.size(), 2u);
  EXPECT_NEAR(Saves().saveData->items[0]->positionX, midHop.x, 1e-5f);
  EXPECT_NEAR(Saves().saveData->items[0]->positionY, midHop.y, 1e-5f);

  ReloadScene();
  ASSERT_EQ(Items().activeItems.size(), 2u);
  EXPECT_EQ(Items().activeItems[0]->id, "honey");
  EXPECT_NEAR(Items().activeItems[0]->gameObject().Position().x, midHop.x, 1e-5f);
  auto* coin = dynamic_cast<game::Coin*>(Items().activeItems[1]);
  ASSERT_NE(coin, nullptr);
  EXPECT_FALSE(coin->TimerRunning());
  // Past the thirty seconds after which a coin with a running timer would have gone.
  Seconds(40);
  EXPECT_EQ(Items().activeItems.size(), 2u) << "a restored coin stays until collected";
}

TEST_F(ItemsControllerTest, EveryPickupKindIsListedInTheStatistics) {
  for (const char* id : {"carrot", "coin", "poop", "honey"})
    EXPECT_TRUE(Saves().statisticsData->itemsAmount.Contains(id)) << id;
}

}  // namespace
