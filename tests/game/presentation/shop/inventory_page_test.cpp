/*
 * Opens the phone's bag page in the game scene and checks that its lines follow the inventory.
 * Tests change the inventory through its controller, step a frame, and compare the page's list of
 * items with the rows that are switched on and the amounts they show.
 */
#include "game/presentation/shop/inventory_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/items/inventory_controller.h"
#include "game/presentation/shop/phone_panel.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

using Items = std::vector<std::string>;

// The bag page of the phone in the real game scene.
class InventoryPageTest : public testing_support::GameSceneFixture {
 protected:
  void OpenBag() {
    Component<game::PhonePanel>("PhonePanel").ChangeState("Inventory");
    // The frame lets the page fill its lines before they are read.
    Frames(1);
  }
  game::InventoryPage& Page() { return Component<game::InventoryPage>("Inventory"); }
  game::InventoryController& Bag() { return Controller<game::InventoryController>(); }
  // Active in the hierarchy, not just by itself, so a note on a hidden page does not count; false
  // as well when there is no note.
  bool EmptyNoteShown() { return Page().emptyNote && Page().emptyNote->ActiveInHierarchy(); }
  std::string AmountOnLine(size_t line) {
    // A line beyond the row list makes at() throw, which fails the test.
    return Page().rows.at(line)->Find("Amount")->GetComponent<game::TextWobbleEffect>()->Text();
  }
  size_t LinesShown() {
    // Rows can stay in the list while switched off, so its size could count too many.
    size_t count = 0;
    for (engine::GameObject* row : Page().rows)
      count += row->ActiveSelf() ? 1 : 0;
    return count;
  }
};

TEST_F(InventoryPageTest, AnEmptyBagSaysSo) {
  OpenBag();
  EXPECT_TRUE(Page().ShownItems().empty());
  EXPECT_TRUE(EmptyNoteShown());
  EXPECT_EQ(LinesShown(), 0u);
}

TEST_F(InventoryPageTest, ItemsShowInTheOrderFirstOwnedAndFollowTheirAmountsWhileOpen) {
  Bag().AddItem("poop", 3, true);
  OpenBag();
  EXPECT_EQ(Page().ShownItems(), Items{"poop"});
  EXPECT_FALSE(EmptyNoteShown());
  EXPECT_EQ(AmountOnLine(0), "3");

  // Owned for the first time while the page is open.
  Bag().AddItem("honey", 2, true);
  Frames(1);
  EXPECT_EQ(Page().ShownItems(), (Items{"poop", "honey"}));
  EXPECT_EQ(AmountOnLine(1), "2");

  // Used up: the line goes, the next one moves up.
  ASSERT_TRUE(Bag().RemoveItem("poop", 3));
  Frames(1);
  EXPECT_EQ(Page().ShownItems(), Items{"honey"});
  EXPECT_EQ(LinesShown(), 1u);
  EXPECT_EQ(AmountOnLine(0), "2");
}

TEST_F(InventoryPageTest, ChangesWhileAnotherPageIsShownAppearOnReturn) {
  OpenBag();
  Component<game::PhonePanel>("PhonePanel").ChangeState("Shop");
  Frames(1);
  Bag().AddItem("poop", 5, true);
  Frames(1);
  OpenBag();
  EXPECT_EQ(Page().ShownItems(), Items{"poop"});
  EXPECT_EQ(AmountOnLine(0), "5");
}

}  // namespace
