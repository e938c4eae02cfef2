/*
 * Plays through the options pages in the game scene, clicking buttons by their scene path and
 * pressing keys, then checks the shown labels, the running game and the saved bindings. A click on
 * a binding row makes the controls page wait, and the next suitable input becomes the binding.
 * Whether it lasted is checked by loading the authored actions and the overrides file into a new
 * ActionMap. The accessibility tests change a setting and watch the effects, the text scale or the
 * clock respond.
 */
#include "game/presentation/menus/controls_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "game/field/plants_controller.h"
#include "game/interaction/cursor_controller.h"
#include "game/interaction/my_cursor.h"
#include "game/presentation/effects/flash_component.h"
#include "game/presentation/effects/shake_component.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/menus/accessibility.h"
#include "game/presentation/menus/accessibility_menu.h"
#include "game/presentation/menus/in_game_menu.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

namespace fs = std::filesystem;

// The in-game options' pages, worked with the mouse and the keys as a player does, with the
// settings in a config folder of the test's own.
class OptionsPagesTest : public testing_support::GameSceneFixture {
 protected:
  // The settings are opened between the base set-up and ReloadScene, so that the scene under test
  // starts with them in place.
  void SetUp() override {
    GameSceneFixture::SetUp();
    std::string error;
    ASSERT_TRUE(engine.settings().Open(saveDir / "config" / "settings.json", error)) << error;
    ReloadScene();
  }
  fs::path BindingsFile() { return saveDir / "config" / "input_bindings.json"; }
  game::ControlsMenu& Controls() {
    return Component<game::ControlsMenu>("GameCanvas/ControlsMenuPanel");
  }
  // A failed ASSERT leaves only this helper and the test itself carries on, so a wrong path is
  // reported here first and may cause later failures.
  void ClickAt(const std::string& path) { ASSERT_TRUE(ClickButton(path)) << path; }
  void OpenControls() {
    Controls().OpenMenu();
    // Lets the panel finish sliding in before anything on it is clicked.
    Frames(40);
  }
  std::string Row(const char* action, const char* column) {
    return std::string("GameCanvas/ControlsMenuPanel/MenuPanel/Scroll View/Viewport/Content/") +
           action + "/" + column;
  }
  std::string Shown(const char* action, const char* column) {
    return engine.scene()
        .Find(Row(action, column) + "/LabelArea/Label")
        ->GetComponent<engine::Text>()
        ->Value();
  }
  std::string Tool() {
    return game::MyCursor::TypeName(Controller<game::CursorController>().GetCurrentCursor()->type);
  }
};

TEST_F(OptionsPagesTest, AReboundActionFiresFromItsNewKeyAndTheOldKeyDoesNothing) {
  OpenControls();
  EXPECT_EQ(Shown("NextTool", "KeyButton"), "X");
  ClickAt(Row("NextTool", "KeyButton"));
  EXPECT_TRUE(Controls().Waiting());
  Key("G");
  EXPECT_FALSE(Controls().Waiting());
  EXPECT_EQ(Shown("NextTool", "KeyButton"), "G");
  Controls().CloseMenu();
  Frames(40);

  // The tool is noted with the page closed; from here X must leave it alone and G must change it.
  const std::string before = Tool();
  Key("X");
  EXPECT_EQ(Tool(), before);
  Key("G");
  EXPECT_NE(Tool(), before);

  // Kept beside the settings: the next start reads it back.
  engine::ActionMap restarted(engine.log());
  // The order matters: the authored bindings load first and the overrides are laid over them. The
  // new map knows nothing of the rebind except through the file.
  ASSERT_TRUE(restarted.LoadFile(SUNPATCH_SOURCE_DIR "/data/input/actions.json"));
  ASSERT_TRUE(restarted.LoadOverrides(BindingsFile().string()));
  EXPECT_EQ(restarted.Bindings("NextTool", "KeyboardMouse").at(0).path, "Keyboard/G");
}

TEST_F(OptionsPagesTest, AKeyTakenFromAnotherActionIsSwappedAndSaid) {
  OpenControls();
  ClickAt(Row("NextTool", "KeyButton"));
  // Z belonged to PreviousTool, so the two actions trade keys: NextTool gets Z and PreviousTool
  // gets X. Neither is left without a key.
  Key("Z");
  EXPECT_EQ(Shown("NextTool", "KeyButton"), "Z");
  EXPECT_EQ(Shown("PreviousTool", "KeyButton"), "X");
  const std::string status = engine.scene()
                                 .Find("GameCanvas/ControlsMenuPanel/MenuPanel/Status/Label")
                                 ->GetComponent<engine::Text>()
                                 ->Value();
  EXPECT_NE(status.find("previous"), std::string::npos) << status;
  // Escape while waiting keeps the row as it is.
  ClickAt(Row("Menu", "KeyButton"));
  Key("Escape");
  EXPECT_EQ(Shown("Menu", "KeyButton"), "Escape");
}

TEST_F(OptionsPagesTest, APadButtonIsReboundOnlyFromThePad) {
  constexpr int kPad = 7;
  // The pad is announced under its id before any button event uses that id.
  engine.input().Queue(engine::InputEvent::Added(kPad, "Gamepad", "test pad"));
  OpenControls();
  ClickAt(Row("StatsMenu", "PadButton"));
  Key("K");  // a key does not answer a pad row
  EXPECT_TRUE(Controls().Waiting());
  // Press and release go into separate frames, so the button is held for one frame. The row then
  // names North by its face label, Y.
  engine.input().Queue(engine::InputEvent::Button(kPad, "North", true));
  Frames(1);
  engine.input().Queue(engine::InputEvent::Button(kPad, "North", false));
  Frames(1);
  EXPECT_EQ(Shown("StatsMenu", "PadButton"), "Y");
}

TEST_F(OptionsPagesTest, RestoreDefaultsBringsTheAuthoredKeysBackAndForgetsTheFile) {
  OpenControls();
  ClickAt(Row("NextTool", "KeyButton"));
  Key("G");
  ClickAt("GameCanvas/ControlsMenuPanel/MenuPanel/RestoreButton");
  EXPECT_EQ(Shown("NextTool", "KeyButton"), "X");
  engine::ActionMap restarted(engine.log());
  ASSERT_TRUE(restarted.LoadFile(SUNPATCH_SOURCE_DIR "/data/input/actions.json"));
  // The overrides must still load without error after the restore, and leave the authored X in
  // force.
  ASSERT_TRUE(restarted.LoadOverrides(BindingsFile().string()));
  EXPECT_EQ(restarted.Bindings("NextTool", "KeyboardMouse").at(0).path, "Keyboard/X");
}

TEST_F(OptionsPagesTest, ReduceMotionStopsWobbleShakeAndFlashAndIsRemembered) {
  auto& page = Component<game::AccessibilityMenu>("GameCanvas/AccessibilityMenuPanel");
  page.OpenMenu();
  Frames(40);
  ClickAt("GameCanvas/AccessibilityMenuPanel/MenuPanel/ReduceMotionButton");
  EXPECT_TRUE(engine.platform().reduceMotion);
  EXPECT_TRUE(game::Accessibility::ReduceMotion(engine));
  page.CloseMenu();
  Frames(40);

  auto& camera = Component<game::ShakeComponent>("CameraRig/Main Camera");
  // The resting position. With motion reduced the camera must stay exactly here, and the same
  // value later shows that shaking has resumed.
  const engine::Vec3 still = camera.gameObject().LocalPosition();
  camera.AddMultiplier(0.5f);
  Frames(5);
  EXPECT_EQ(camera.gameObject().LocalPosition(), still);

  auto& money = Component<game::TextWobbleEffect>("GameCanvas/HUD/MoneyPanel/MoneyLabel/Amount");
  // The wobble has to be switched on here, or the empty offsets below would prove nothing.
  ASSERT_TRUE(money.wobble);
  Frames(5);
  EXPECT_TRUE(money.label->glyphOffsets.empty());

  auto* plant =
      Controller<game::PlantsController>().SpawnPrefab("carrot", CellCentre(10, 10), {}, false);
  auto* flash = plant->GetComponent<game::FlashComponent>();
  flash->StartFlash();
  EXPECT_FALSE(flash->Flashing());

  // Back on: the effects move again.
  game::Accessibility::SetReduceMotion(engine, false);
  camera.AddMultiplier(0.5f);
  Frames(3);
  EXPECT_NE(camera.gameObject().LocalPosition(), still);
  Frames(5);
  EXPECT_FALSE(money.label->glyphOffsets.empty());
}

TEST_F(OptionsPagesTest, TextSizeAndPauseOnFocusLossAreRemembered) {
  game::Accessibility::ChooseTextSize(engine, 1.3f);
  EXPECT_FLOAT_EQ(engine.ui().TextScale(), 1.3f);
  EXPECT_FLOAT_EQ(game::Accessibility::TextSize(engine), 1.3f);
  // Out of range: 9 is cut to kMaxTextSize.
  game::Accessibility::ChooseTextSize(engine, 9);
  EXPECT_FLOAT_EQ(game::Accessibility::TextSize(engine), game::Accessibility::kMaxTextSize);

  engine.platform().windowFocused = false;
  Frames(2);
  EXPECT_EQ(engine.time().timeScale, 0) << "paused when the window lost the focus";
  engine.platform().windowFocused = true;
  // Continue sets the game going again, so the second half starts from a running clock before the
  // option is turned off.
  Component<game::InGameMenu>("GameCanvas/InGameMenu").Continue();
  Frames(2);
  game::Accessibility::SetPauseOnFocusLoss(engine, false);
  engine.platform().windowFocused = false;
  Frames(2);
  EXPECT_EQ(engine.time().timeScale, 1);
  engine.platform().windowFocused = true;
}

}  // namespace

namespace {

TEST_F(OptionsPagesTest, EscapeFromAPageOverThePausedGameLeavesNothingOpenBehind) {
  auto& menu = Component<game::InGameMenu>("GameCanvas/InGameMenu");
  Key("Escape");
  ASSERT_TRUE(menu.show);
  menu.OpenOptions();
  Frames(40);
  ClickAt("GameCanvas/OptionsMenuPanel/MenuPanel/ControlsButton");
  Frames(40);
  ASSERT_TRUE(Controls().show);
  EXPECT_TRUE(menu.OptionsOpen());
  // The menu key leaves the menu and all it opened, as from the options themselves.
  Key("Escape");
  // One press closes three layers: the controls page, the options and the in-game menu, and the
  // clock runs again. Closing just the top page would leave the game paused behind it.
  EXPECT_FALSE(Controls().show);
  EXPECT_FALSE(menu.show);
  EXPECT_FALSE(menu.OptionsOpen());
  EXPECT_EQ(engine.time().timeScale, 1);
}

}  // namespace
