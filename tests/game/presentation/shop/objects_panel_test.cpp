/*
 * Works the shop's building list in the game scene and checks which rows are offered, which are
 * locked and what a choice does. A click on an unlocked row makes its object the next one in the
 * objects controller and closes the list. The icon on screen follows that object and is hidden
 * when there is none. Experience given through the game controller unlocks a row while the list is
 * open.
 */
#include "game/presentation/shop/objects_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/content/object_data.h"
#include "game/core/game_controller.h"
#include "game/items/objects_controller.h"
#include "game/presentation/labels/tool_tip.h"
#include "game/presentation/shop/object_button.h"
#include "game/presentation/shop/seeds_panel.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

// The shop's building list in the real game scene, over the test content: the scarecrow opens
// at level 1 and the beehive at level 3, everything else from the start.
class ObjectsPanelTest : public testing_support::GameSceneFixture {
 protected:
  // The base set-up runs first; the string table is added after it, for the tool tip text that
  // names a level.
  void SetUp() override {
    GameSceneFixture::SetUp();
    engine.strings().SetTable("en", {{"requires_level", "Requires level {0}"}});
  }
  game::ObjectsPanel& Panel() { return Component<game::ObjectsPanel>("ObjectsPanel"); }
  // Keeps the order of the buttons and leaves out inactive ones, so the result can be compared
  // with the visible list.
  std::vector<std::string> Offered() {
    std::vector<std::string> ids;
    for (game::ObjectButton* button : Panel().objectButtons) {
      if (button->gameObject().ActiveSelf()) ids.push_back(button->objectID);
    }
    return ids;
  }
  // Searches inactive buttons too, and gives null when none carries the id.
  game::ObjectButton* Row(const std::string& id) {
    for (game::ObjectButton* button : Panel().objectButtons) {
      if (button->objectID == id) return button;
    }
    return nullptr;
  }
  game::ObjectsController& Objects() { return Controller<game::ObjectsController>(); }
  engine::GameObject& Icon() { return *engine.scene().Find("ObjectIcon"); }
};

TEST_F(ObjectsPanelTest, ListsEveryObjectByUnlockLevelWithItsPrice) {
  Panel().ToggleShow();
  // The four objects open from the start come first, then the one for level 1 and the one for
  // level 3.
  EXPECT_EQ(Offered(), (std::vector<std::string>{"fence", "sign", "sprinkler", "lantern",
                                                 "scarecrow", "beehive"}));
  ASSERT_NE(Row("sprinkler"), nullptr);
  EXPECT_TRUE(Row("sprinkler")->costsPanel->ActiveSelf());
  EXPECT_EQ(Row("sprinkler")->icon->sprite, "sprinkler");
}

TEST_F(ObjectsPanelTest, ALockedObjectShowsItsLevelUntilItIsReached) {
  Panel().ToggleShow();
  game::ObjectButton* hive = Row("beehive");
  ASSERT_NE(hive, nullptr);
  EXPECT_FALSE(hive->button->Interactable());
  EXPECT_TRUE(hive->levelsPanel->ActiveSelf());
  EXPECT_FALSE(hive->costsPanel->ActiveSelf());
  Frames(2);
  EXPECT_EQ(hive->toolTip->text, "Requires level 3");

  // 60 experience is level 3 on the test curve.
  Controller<game::GameController>().ReceiveExperiencePoints({0, 0, 0}, 60);
  // The open list has to follow the new level by itself; it is not shown anew in between.
  Frames(2);
  EXPECT_TRUE(hive->button->Interactable());
  EXPECT_TRUE(hive->costsPanel->ActiveSelf());
}

TEST_F(ObjectsPanelTest, ChoosingARowSelectsWhatTheHammerBuildsAndShowsIt) {
  EXPECT_FALSE(Icon().ActiveSelf()) << "nothing chosen at start";
  Panel().ToggleShow();
  Row("lantern")->Click();
  ASSERT_NE(Objects().nextObject, nullptr);
  EXPECT_EQ(Objects().nextObject->id, "lantern");
  EXPECT_FALSE(Panel().show);
  EXPECT_TRUE(Icon().ActiveSelf());
  EXPECT_EQ(Icon().GetComponent<engine::Image>()->sprite, "lantern");
  // The list closed on the choice, so it is opened again to see the mark on the chosen row.
  Panel().ToggleShow();
  EXPECT_TRUE(Row("lantern")->gameObject().FindChild("Chosen")->ActiveSelf());
  // An id without a record selects nothing.
  Objects().SetNextObject("castle");
  // The lantern chosen before is dropped, not kept.
  EXPECT_EQ(Objects().nextObject, nullptr);
  EXPECT_FALSE(Icon().ActiveSelf());
}

TEST_F(ObjectsPanelTest, APressOnTheFieldClosesTheListWithoutChoosing) {
  Panel().Show(true);
  // A second for the list to finish opening before the press.
  Frames(60);
  Click(CellCentre(0, 0) + engine::Vec3{-4, 0, 0});
  Frames(2);
  EXPECT_FALSE(Panel().show);
  EXPECT_EQ(Objects().nextObject, nullptr);
}

TEST_F(ObjectsPanelTest, TheShopOpensOneListAtATime) {
  auto& seeds = Component<game::SeedsPanel>("SeedsPanel");
  auto* objectsButton = engine.scene().Find("GameCanvas/PhonePanel/Screen/Shop/ObjectsButton");
  auto* seedsButton = engine.scene().Find("GameCanvas/PhonePanel/Screen/Shop/SeedsButton");
  ASSERT_NE(objectsButton, nullptr);
  ASSERT_NE(seedsButton, nullptr);
  // The click events are raised directly, so no pointer press takes part, and the seeds list has
  // to close because the objects list opens.
  seedsButton->GetComponent<engine::Button>()->onClick.Raise();
  EXPECT_TRUE(seeds.show);
  objectsButton->GetComponent<engine::Button>()->onClick.Raise();
  EXPECT_TRUE(Panel().show);
  EXPECT_FALSE(seeds.show);
}

}  // namespace
