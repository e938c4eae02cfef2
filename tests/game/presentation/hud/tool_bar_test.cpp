/*
 * Plays the tool bar in the real game scene with mouse, touch, keyboard and gamepad events.
 * Helpers find a tool's button by name, aim at its centre on screen and queue the input, then run
 * frames so that the game handles it. The results are read from the cursor controller, which holds
 * the tool in hand, and from the button's child objects. Most tools are locked in a new game, so
 * tests that go through them all first raise the level.
 */
#include "game/presentation/hud/tool_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/experience_component.h"
#include "game/interaction/cursor_controller.h"
#include "game/interaction/input_device_controller.h"
#include "game/interaction/my_cursor.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

using game::MyCursor;

class ToolBarTest : public testing_support::GameSceneFixture {
 protected:
  static constexpr int kTouch = 5;

  game::CursorController& Cursors() { return Controller<game::CursorController>(); }
  engine::GameObject* Button(const std::string& tool) { return engine.scene().Find("Tool" + tool); }
  engine::Vec2 ScreenCentre(const std::string& tool) {
    return Button(tool)->GetComponent<engine::RectTransform>()->ScreenRect().Center();
  }
  void ReachLevel(int level) {
    // The curve gives the experience at which a level begins. Half a point more keeps rounding
    // from leaving the total just short: level 4 begins at 100 on the test curve, so this sets
    // 100.5.
    auto& experience = Component<game::ExperienceComponent>("GameComponents");
    experience.SetExperience(experience.levelProgressing.Evaluate(static_cast<float>(level)) +
                             0.5f);
    Frames(2);
  }
  void ClickButton(const std::string& tool) {
    engine.input().Queue(engine::InputEvent::Pointer(kMouse, ScreenCentre(tool)));
    // The pointer rests on the button for a frame before the press, and press and release fall in
    // separate frames, so the interface sees a hover, then a press, then a release.
    Frames(1);
    Press();
    Frames(1);
    Release();
    Frames(1);
  }
  void TapButton(const std::string& tool) {
    // A finger has no hover, so the tap starts with the touch down at the button itself. The
    // position is kept so that both events land on the same spot.
    const engine::Vec2 at = ScreenCentre(tool);
    engine.input().Queue(
        engine::InputEvent::Touch(kTouch, engine::InputEventType::TouchDown, 0, at));
    Frames(1);
    engine.input().Queue(engine::InputEvent::Touch(kTouch, engine::InputEventType::TouchUp, 0, at));
    Frames(2);
  }
  std::vector<std::string> UnlockedTools() {
    std::vector<std::string> names;
    for (const MyCursor* tool : Cursors().cursors) {
      if (tool->unlocked) names.push_back(MyCursor::TypeName(tool->type));
    }
    return names;
  }
  std::string KeyShown(const std::string& tool) {
    engine::GameObject* key = Button(tool)->FindChild("Key");
    // An absent key label and a hidden one both count as no key shown.
    return key && key->ActiveSelf() ? key->GetComponent<engine::Text>()->Value() : "";
  }
};

TEST_F(ToolBarTest, AButtonAToolShownOnceItIsUnlocked) {
  for (const MyCursor* tool : Cursors().cursors) {
    const std::string name = MyCursor::TypeName(tool->type);
    ASSERT_NE(Button(name), nullptr) << name;
    EXPECT_EQ(Button(name)->ActiveSelf(), tool->unlocked) << name;
  }
  // Shows that the net starts locked, so that its appearance at level 4 comes from the new level.
  EXPECT_FALSE(Button("Net")->ActiveSelf());
  ReachLevel(4);
  EXPECT_TRUE(Button("Net")->ActiveSelf());
  EXPECT_TRUE(Button("Hammer")->ActiveSelf());
}

TEST_F(ToolBarTest, EveryUnlockedToolIsTakenByClickingItsButton) {
  ReachLevel(4);
  const std::vector<std::string> tools = UnlockedTools();
  // Level 4 must unlock the whole set, or the loop would quietly leave tools out.
  ASSERT_EQ(tools.size(), Cursors().cursors.size());
  for (const std::string& name : tools) {
    // Away from the tool first, so that each click has something to change.
    Cursors().ShowCursor(name == "Shovel" ? "Hand" : "Shovel");
    ClickButton(name);
    EXPECT_EQ(MyCursor::TypeName(Cursors().GetCurrentCursor()->type), name);
    EXPECT_TRUE(Button(name)->FindChild("Chosen")->ActiveSelf()) << name;
  }
  // A click on the bar is not a click on the field under it.
  EXPECT_TRUE(game::CursorController::overUI);
}

TEST_F(ToolBarTest, EveryUnlockedToolIsTakenByTouchAlone) {
  // The touch device has to be known before events with its id arrive.
  engine.input().Queue(engine::InputEvent::Added(kTouch, "Touchscreen", "test screen"));
  ReachLevel(4);
  for (const std::string& name : UnlockedTools()) {
    // As with the mouse, another tool is taken first, so that a tap that does nothing is noticed.
    Cursors().ShowCursor(name == "Shovel" ? "Hand" : "Shovel");
    TapButton(name);
    EXPECT_EQ(MyCursor::TypeName(Cursors().GetCurrentCursor()->type), name);
  }
  EXPECT_EQ(Controller<game::InputDeviceController>().inputDevice, game::PlayerInputDevice::Touch);
  // No keys to name on a touch screen.
  EXPECT_EQ(KeyShown("Shovel"), "");
}

TEST_F(ToolBarTest, TheButtonsNameTheBoundKeyAndThePadsShoulders) {
  EXPECT_EQ(KeyShown("Shovel"), "4");
  EXPECT_EQ(KeyShown("Hand"), "1");
  // Not on a number key.
  EXPECT_EQ(KeyShown("WateringCan"), "");
  // Rebinding the action must change the label too, which shows that it is read from the bindings
  // and not fixed per tool.
  engine.input().actions().SetOverride("Tool4", "KeyboardMouse",
                                       {engine::ActionBinding::Path("Keyboard/G")});
  Frames(1);
  EXPECT_EQ(KeyShown("Shovel"), "G");

  constexpr int kPad = 6;
  engine.input().Queue(engine::InputEvent::Added(kPad, "Gamepad", "test pad"));
  engine.input().Queue(engine::InputEvent::Button(kPad, "South", true));
  Frames(1);
  // The button is let go in a later frame, so it is not left held for the checks that follow.
  engine.input().Queue(engine::InputEvent::Button(kPad, "South", false));
  Frames(1);
  EXPECT_EQ(KeyShown("Shovel"), "");
  engine::GameObject* next = engine.scene().Find("ToolBar")->FindChild("NextHint");
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->ActiveSelf());
  EXPECT_EQ(next->GetComponent<engine::Text>()->Value(), "RB");
}

TEST_F(ToolBarTest, TheSystemPointerShowsOverTheInterfaceOnly) {
  MoveTo(CellCentre(2, 2));
  Frames(2);
  EXPECT_FALSE(engine.platform().systemCursorVisible);
  engine.input().Queue(engine::InputEvent::Pointer(kMouse, ScreenCentre("Shovel")));
  Frames(2);
  EXPECT_TRUE(engine.platform().systemCursorVisible);
  // Going back to the field checks that the pointer is hidden again, not just hidden at the start.
  MoveTo(CellCentre(2, 2));
  Frames(2);
  EXPECT_FALSE(engine.platform().systemCursorVisible);
}

}  // namespace
