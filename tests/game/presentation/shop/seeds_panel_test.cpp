/*
 * Opens the seed list inside the full game scene and checks its order, locking, slide and choice
 * of a seed. Clicking a row hands its plant to the plants controller as the next one and closes
 * the list, while a press on the field closes it and leaves the choice alone. Whether a row is
 * open follows the player's experience, and the slide follows the engine's time scale, so several
 * tests run frames between an action and its check.
 */
#include "game/presentation/shop/seeds_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/content/content.h"
#include "game/core/game_controller.h"
#include "game/field/plants_controller.h"
#include "game/presentation/shop/seed_button.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

// The shop's seed list in the real game scene, over the test content: carrot, tulip and
// apple open from the start, tomato from level 2.
class SeedsPanelTest : public testing_support::GameSceneFixture {
 protected:
  game::SeedsPanel& Panel() { return Component<game::SeedsPanel>("SeedsPanel"); }
  engine::Vec2 Position() {
    return Panel().gameObject().GetComponent<engine::RectTransform>()->anchoredPosition;
  }
  // The ids of the rows on offer, top to bottom.
  std::vector<std::string> Offered() {
    std::vector<std::string> ids;
    // Inactive rows are skipped, so the result is what the player sees rather than the whole of
    // seedButtons.
    for (game::SeedButton* button : Panel().seedButtons) {
      if (button->gameObject().ActiveSelf()) ids.push_back(button->plantID);
    }
    return ids;
  }
  // Finds inactive rows too. An id without a row gives nullptr, which the caller must rule out
  // before using the result.
  game::SeedButton* Row(const std::string& id) {
    for (game::SeedButton* button : Panel().seedButtons) {
      if (button->plantID == id) return button;
    }
    return nullptr;
  }
  // Empty when no plant has been chosen.
  std::string NextPlant() {
    auto& plants = Controller<game::PlantsController>();
    return plants.nextPlant ? plants.nextPlant->id : "";
  }
};

TEST_F(SeedsPanelTest, ListsEveryPlantByUnlockLevelAndTheTablesOrderAmongEquals) {
  Panel().ToggleShow();
  // Tomato opens at level 2 and so sorts behind the rows that are open from the start.
  EXPECT_EQ(Offered(), (std::vector<std::string>{"carrot", "tulip", "apple", "weed", "tomato"}));
  // Rows stack downwards in that order.
  float previous = -1;
  for (game::SeedButton* button : Panel().seedButtons) {
    const float y = button->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition.y;
    EXPECT_GT(y, previous) << button->plantID;
    previous = y;
  }
}

TEST_F(SeedsPanelTest, ALockedSeedOpensWhenTheLevelIsReachedWhileTheListIsShown) {
  Panel().ToggleShow();
  ASSERT_NE(Row("tomato"), nullptr);
  EXPECT_FALSE(Row("tomato")->button->Interactable());
  EXPECT_TRUE(Row("carrot")->button->Interactable());

  // 30 experience is level 2 on the test curve.
  Controller<game::GameController>().ReceiveExperiencePoints({0, 0, 0}, 30);
  // The list is not reopened here: the frames alone must carry the new level to the row.
  Frames(2);
  EXPECT_TRUE(Row("tomato")->button->Interactable());
}

TEST_F(SeedsPanelTest, SlidesInOnlyWhileTheGameRuns) {
  const engine::Vec2 hidden = Position();
  EXPECT_EQ(hidden, Panel().hidePosition);
  Panel().Show(true);
  // The slide runs on scaled time, so at scale 0 even 30 frames must leave the position exactly
  // where it was.
  engine.time().timeScale = 0;
  Frames(30);
  EXPECT_EQ(Position(), hidden);

  engine.time().timeScale = 1;
  Frames(1);
  // The list slides upwards, so y falls and the difference is positive after a single frame.
  const float firstStep = hidden.y - Position().y;
  EXPECT_GT(firstStep, 0);
  Frames(120);
  EXPECT_NEAR(Position().y, Panel().showPosition.y, 1);
}

TEST_F(SeedsPanelTest, ChoosingARowSetsTheNextSeedAndClosesTheList) {
  Panel().ToggleShow();
  ASSERT_NE(Row("tulip"), nullptr);
  Row("tulip")->Click();
  EXPECT_EQ(NextPlant(), "tulip");
  EXPECT_FALSE(Panel().show);
}

TEST_F(SeedsPanelTest, TheSeedInHandIsMarkedWhenTheListOpens) {
  // The mark is the row's child "Chosen", active on the seed in hand.
  const auto marked = [this](const std::string& id) {
    return Row(id)->gameObject().FindChild("Chosen")->ActiveSelf();
  };
  Panel().ToggleShow();
  EXPECT_TRUE(marked(NextPlant()));
  Row("tulip")->Click();
  // Choosing closed the list, so this opens it again and the mark must have moved to the new seed.
  Panel().ToggleShow();
  EXPECT_TRUE(marked("tulip"));
  EXPECT_FALSE(marked("carrot"));
}

TEST_F(SeedsPanelTest, APressOnTheFieldClosesTheListWithoutChoosing) {
  const std::string before = NextPlant();
  Panel().Show(true);
  // Gives the list time to slide in before the press, so the press meets an open list.
  Frames(60);
  // Well left of the list, on the grass.
  Click(CellCentre(0, 0) + engine::Vec3{-4, 0, 0});
  Frames(2);
  EXPECT_FALSE(Panel().show);
  EXPECT_EQ(NextPlant(), before);
}

}  // namespace
