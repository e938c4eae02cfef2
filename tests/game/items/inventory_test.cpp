/*
 * Checks the inventory's entries, the listeners attached to them, the pick-up lines they queue and
 * their return from a save. An entry is separate from its amount: it can exist at 0, and many of
 * the checks turn on that difference. Listeners live as long as the subscription they are given,
 * and attaching one runs through the same path as adding an item.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/items/inventory_controller.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/labels/pick_up_labels_controller.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

using Change = std::pair<int, int>;

class InventoryTest : public testing_support::GameSceneFixture {
 protected:
  game::InventoryController& Inventory() { return Controller<game::InventoryController>(); }
  game::SaveLoadController& Saves() { return *game::SaveLoadController::instance; }
};

TEST_F(InventoryTest, AListenerCanWaitForAnItemNeverOwnedAndTheEntryIsSaved) {
  // Declared before the subscription and therefore destroyed after it, so the listener cannot
  // outlive the vector it writes to.
  std::vector<Change> changes;
  auto subscription = Inventory().AddListner("poop", [&](int amount, int change) {
    changes.push_back({amount, change});
  });
  // Attaching leaves an entry at 0 behind, but the new listener is not called for it and no
  // pick-up line is queued.
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(Inventory().HasItem("poop", 0));
  EXPECT_TRUE(Controller<game::PickUpLabelsController>().Queue().empty());
  Saves().Save();
  ASSERT_EQ(Saves().saveData->inventoryItems.size(), 1u);
  EXPECT_EQ(Saves().saveData->inventoryItems[0]->id, "poop");
  EXPECT_EQ(Saves().saveData->inventoryItems[0]->amount, 0);
}

TEST_F(InventoryTest, ListenersHearTheNewTotalAndTheChangeFromWhenTheyAttach) {
  std::vector<Change> early;
  auto first = Inventory().AddListner("carrot", [&](int a, int c) { early.push_back({a, c}); });
  Inventory().AddItem("carrot", 3, true);
  std::vector<Change> late;
  auto second = Inventory().AddListner("carrot", [&](int a, int c) { late.push_back({a, c}); });
  Inventory().AddItem("carrot", 3, true);
  // Attaching goes through an addition of 0, which the earlier listener hears too.
  EXPECT_EQ(early, (std::vector<Change>{{3, 3}, {3, 0}, {6, 3}}));
  // The later listener is told neither of the 3 already owned nor of its own addition of 0. It
  // starts with the next real addition, which brings the total to 6.
  EXPECT_EQ(late, (std::vector<Change>{{6, 3}}));
}

TEST_F(InventoryTest, AListenerThatWentAwayIsNotCalled) {
  int calls = 0;
  {
    // The listener ends with its subscription, here at the close of the block, so the addition
    // that follows has nobody to call.
    auto subscription = Inventory().AddListner("poop", [&](int, int) { ++calls; });
  }
  Inventory().AddItem("poop", 1, true);
  EXPECT_EQ(calls, 0);
}

TEST_F(InventoryTest, RemovingNeedsEnoughAndStopsAtZero) {
  Inventory().AddItem("poop", 2, true);
  EXPECT_FALSE(Inventory().RemoveItem("poop", 3));
  EXPECT_EQ(Inventory().GetItem("poop")->Amount(), 2);
  // Taking the last 2 leaves the entry at 0, and HasItem accepts that for an amount of 0. Honey
  // has no entry, so the same question about it is answered with no.
  EXPECT_TRUE(Inventory().RemoveItem("poop", 2));
  EXPECT_EQ(Inventory().GetItem("poop")->Amount(), 0);
  EXPECT_TRUE(Inventory().HasItem("poop", 0));
  EXPECT_FALSE(Inventory().RemoveItem("honey", 1));
  EXPECT_FALSE(Inventory().HasItem("honey", 0));
}

TEST_F(InventoryTest, ItemsOfAKindSkipEmptyEntriesAndKeepCreationOrder) {
  Inventory().AddItem("apple", 1, true);
  Inventory().AddItem("carrot", 2, true);
  Inventory().AddItem("tomato", 1, true);
  // Brings the tomato back to 0 while its entry stays, which is the case that the list of food has
  // to leave out.
  Inventory().RemoveItem("tomato", 1);
  Inventory().AddItem("poop", 4, true);
  const auto food = Inventory().GetItems(game::ItemType::Food);
  ASSERT_EQ(food.size(), 2u);
  EXPECT_EQ(food[0]->id, "apple");
  EXPECT_EQ(food[1]->id, "carrot");
  EXPECT_EQ(Inventory().GetItems(game::ItemType::Fertilizer).size(), 1u);
}

TEST_F(InventoryTest, AnItemWithoutContentIsKeptAsFood) {
  // An id that the content does not know is logged, but the amount is kept.
  Inventory().AddItem("pebble", 2, true);
  EXPECT_TRUE(engine.log().Contains("Datacontroller is missing ItemData of item with id: pebble"));
  EXPECT_EQ(Inventory().GetItem("pebble")->itemType, game::ItemType::Food);
  EXPECT_EQ(Inventory().GetItems(game::ItemType::Food).size(), 1u);
}

TEST_F(InventoryTest, AddingWithoutTheFlagChangesNothing) {
  Inventory().AddItem("poop", 5, false);
  // The fertiliser count of the display listens to "poop", which makes its entry at 0.
  const game::InventoryItem* poop = Inventory().GetItem("poop");
  EXPECT_TRUE(poop == nullptr || poop->Amount() == 0);
  EXPECT_TRUE(Controller<game::PickUpLabelsController>().Queue().empty());
}

TEST_F(InventoryTest, AdditionsQueuePickUpLinesMergedByItem) {
  Inventory().AddItem("carrot", 2, true);
  Inventory().AddItem("honey", 1, true);
  Inventory().AddItem("carrot", 3, true);
  // A reference to the controller's own queue, so the size read after the wait is the current one.
  const auto& queue = Controller<game::PickUpLabelsController>().Queue();
  ASSERT_EQ(queue.size(), 2u);
  // The second carrot addition joins the first line, 2 + 3 = 5, and that line keeps its place
  // ahead of honey.
  EXPECT_EQ(queue[0].itemData->id, "carrot");
  EXPECT_EQ(queue[0].amount, 5);
  EXPECT_EQ(queue[0].totalAmount, 5);
  Seconds(2);
  EXPECT_EQ(queue.size(), 1u) << "one line every two seconds";
}

TEST_F(InventoryTest, TheInventoryComesBackWithTheSave) {
  Inventory().AddItem("poop", 3, true);
  // Adding 0 makes an entry that holds nothing. It has to come back as well, which together with
  // poop gives two entries.
  Inventory().AddItem("honey", 0, true);
  Saves().Save();
  ReloadScene();
  ASSERT_NE(Inventory().GetItem("poop"), nullptr);
  EXPECT_EQ(Inventory().GetItem("poop")->Amount(), 3);
  ASSERT_NE(Inventory().GetItem("honey"), nullptr);
  EXPECT_EQ(Inventory().Entries().size(), 2u);
}

}  // namespace
