/*
 * Checks how the options panel and the in-game menu hand the screen to each other while the game
 * stays paused. Tests open the menu, go into the options and leave by the back call, cancel or the
 * menu key, then compare the panels' show flags with the time scale.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/ui/selectable.h"
#include "game/presentation/menus/in_game_menu.h"
#include "game/presentation/menus/options_menu.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

// The options reached from the in-game menu, in the real game scene.
class InGameOptionsTest : public testing_support::GameSceneFixture {
 protected:
  game::InGameMenu& Menu() { return Component<game::InGameMenu>("InGameMenu"); }
  game::OptionsMenu& Options() { return *Menu().optionsMenu; }
  // Read from the animator rather than from the menu's show flag, since the card gives way to the
  // options; false when there is no animator.
  bool MenuCardShown() { return Menu().animator && Menu().animator->GetBool("Show"); }
  float TimeScale() { return engine.time().timeScale; }
};

TEST_F(InGameOptionsTest, TheOptionsTakeTheMenusPlaceAndBackReturnsToItStillPaused) {
  ASSERT_NE(Menu().optionsMenu, nullptr);
  Menu().Show(true);
  Frames(2);
  Menu().OpenOptions();
  Frames(2);
  EXPECT_TRUE(Options().show);
  EXPECT_FALSE(MenuCardShown());
  EXPECT_FLOAT_EQ(TimeScale(), 0);
  // The sliders are those of this panel, at the stored volumes.
  ASSERT_NE(Options().musicSlider, nullptr);
  EXPECT_FLOAT_EQ(Options().musicSlider->Value(), 0.75f);

  Menu().CloseOptions();
  EXPECT_FALSE(Options().show);
  EXPECT_TRUE(MenuCardShown());
  EXPECT_TRUE(Menu().show);
  EXPECT_FLOAT_EQ(TimeScale(), 0);
  Menu().Continue();
  EXPECT_FLOAT_EQ(TimeScale(), 1);
}

TEST_F(InGameOptionsTest, CancelClosesTheOptionsFirstAndTheMenuKeyLeavesBoth) {
  Menu().Show(true);
  Menu().OpenOptions();
  Frames(2);
  engine.ui().Cancel();
  EXPECT_FALSE(Options().show);
  EXPECT_TRUE(Menu().show);

  Menu().OpenOptions();
  Frames(2);
  // One key press must leave both panels, where the cancel above left only the options.
  Key("Escape");
  Frames(2);
  EXPECT_FALSE(Options().show);
  EXPECT_FALSE(Menu().show);
  EXPECT_FLOAT_EQ(TimeScale(), 1);
}

TEST_F(InGameOptionsTest, TheOptionsOpenOnlyFromTheOpenMenu) {
  // The menu was not shown first, so the call must do nothing.
  Menu().OpenOptions();
  EXPECT_FALSE(Options().show);
}

}  // namespace
