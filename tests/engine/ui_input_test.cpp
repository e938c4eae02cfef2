/*
 * Feeds device events through the real action bindings and checks what two buttons and the focus
 * make of them. The fixture builds a canvas with a column of two buttons and plugs in four
 * devices; each test then queues events with Frame, which steps the engine once, and reads the
 * click counts, the focus or the pointer position. Events passed in one call land in the same
 * frame, so splitting them over several calls is what makes a button held from one frame to the
 * next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace {

using engine::InputEvent;
using engine::InputEventType;
using engine::Vec2;

// Device ids chosen by the tests; events carry them to say which of the added devices they come
// from.
constexpr int kKeyboard = 1;
constexpr int kMouse = 2;
constexpr int kPad = 3;
constexpr int kTouch = 4;

// Real input actions, devices plugged in, and a column of two buttons.
class UiInputTest : public ::testing::Test {
 protected:
  UiInputTest() {
    engine.input().actions().LoadFile(std::string(SUNPATCH_SOURCE_DIR) +
                                      "/data/input/actions.json");
    engine::GameObject& canvas = engine.scene().CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>().Stretch();
    canvas.AddComponent<engine::Canvas>();
    for (int i = 0; i < 2; ++i) {
      engine::GameObject& object = canvas.CreateChild("Button" + std::to_string(i));
      // Button 0 covers x 100 to 300 and y 100 to 150, button 1 the same x and y 200 to 250. The
      // pointer positions in the tests follow from this: (150, 120) is on the first, (150, 220) on
      // the second.
      object.AddComponent<engine::RectTransform>().Pin({0, 0}, {200, 50}, {100, 100 + 100.0f * i},
                                                       {0, 0});
      object.AddComponent<engine::Image>();
      buttons.push_back(&object.AddComponent<engine::Button>());
      clicks.push_back(0);
      // The handler finds its counter by index, since `clicks` still grows in this loop and a
      // reference into it could be left dangling.
      subscriptions.push_back(buttons.back()->onClick.Subscribe([this, i] { ++clicks[i]; }));
    }
    Frame({InputEvent::Added(kKeyboard, "Keyboard"), InputEvent::Added(kMouse, "Mouse"),
           InputEvent::Added(kPad, "Gamepad"), InputEvent::Added(kTouch, "Touchscreen")});
  }
  void Frame(std::vector<InputEvent> events = {}) {
    for (auto& e : events)
      engine.input().Queue(std::move(e));
    engine.Step(1.0f / 60);
  }

  engine::Engine engine;
  std::vector<engine::Button*> buttons;
  std::vector<int> clicks;
  // Declared last and so destroyed first, while the engine and the counters that the handlers
  // write to still exist.
  std::vector<engine::Subscription> subscriptions;
};

TEST_F(UiInputTest, AClickShorterThanAFrameStillClicks) {
  Frame({InputEvent::Pointer(kMouse, {150, 120}), InputEvent::Button(kMouse, "Left", true),
         InputEvent::Button(kMouse, "Left", false)});
  // Press and release came in the same frame, so comparing only the state at the end of frames
  // would have missed the click.
  EXPECT_EQ(clicks[0], 1);
  // Pressed on one button, released on the other: nothing.
  Frame({InputEvent::Button(kMouse, "Left", true)});
  Frame({InputEvent::Pointer(kMouse, {150, 220}), InputEvent::Button(kMouse, "Left", false)});
  EXPECT_EQ(clicks[0], 1);
  EXPECT_EQ(clicks[1], 0);
  EXPECT_TRUE(buttons[1]->Hovered());
}

TEST_F(UiInputTest, ATapClicksAndASecondFingerIsNotThePointer) {
  Frame({InputEvent::Touch(kTouch, InputEventType::TouchDown, 0, {150, 220})});
  // The second finger taps the first button while finger 0 is still down on the second; it must
  // neither click there nor end the first finger's press.
  Frame({InputEvent::Touch(kTouch, InputEventType::TouchDown, 1, {150, 120})});
  Frame({InputEvent::Touch(kTouch, InputEventType::TouchUp, 1, {150, 120})});
  EXPECT_EQ(clicks[0], 0);
  Frame({InputEvent::Touch(kTouch, InputEventType::TouchUp, 0, {150, 220})});
  EXPECT_EQ(clicks[1], 1);
}

TEST_F(UiInputTest, ThePadMovesTheFocusRepeatsWhenHeldAndSubmits) {
  engine.ui().SetSelected(buttons[0]);
  // Down means a larger y, so the focus goes from the first button to the second.
  Frame({InputEvent::Button(kPad, "DPadDown", true)});
  EXPECT_EQ(engine.ui().Selected(), buttons[1]);
  // Held: the repeat finds nothing further down.
  for (int i = 0; i < 60; ++i)
    Frame();
  EXPECT_EQ(engine.ui().Selected(), buttons[1]);
  // The change of direction within one frame moves the focus at once, without waiting for a
  // repeat.
  Frame({InputEvent::Button(kPad, "DPadDown", false), InputEvent::Button(kPad, "DPadUp", true)});
  EXPECT_EQ(engine.ui().Selected(), buttons[0]);
  Frame({InputEvent::Button(kPad, "DPadUp", false), InputEvent::Button(kPad, "South", true)});
  // Submitting acts on the press; the release comes only afterwards.
  EXPECT_EQ(clicks[0], 1);
  Frame({InputEvent::Button(kPad, "South", false)});
  int cancels = 0;
  auto cancel = engine.ui().onCancel.Subscribe([&] { ++cancels; });
  Frame({InputEvent::Button(kPad, "East", true)});
  Frame({InputEvent::Button(kPad, "East", false)});
  Frame({InputEvent::Button(kKeyboard, "Escape", true)});
  // One for East and one for Escape; the release of East adds none.
  EXPECT_EQ(cancels, 2);
}

TEST_F(UiInputTest, AHeldKeyRepeatsAfterAPause) {
  engine.ui().SetSelected(buttons[1]);
  Frame({InputEvent::Button(kKeyboard, "Up", true)});
  EXPECT_EQ(engine.ui().Selected(), buttons[0]);
  // The focus is put back while the key stays down, so a later move can only come from the repeat.
  engine.ui().SetSelected(buttons[1]);
  Frame();  // held, within the pause: no move
  EXPECT_EQ(engine.ui().Selected(), buttons[1]);
  for (int i = 0; i < 30; ++i)
    Frame();  // half a second: the repeat has come
  EXPECT_EQ(engine.ui().Selected(), buttons[0]);
}

// In play nothing holds the focus: the pad's own pointer (the right stick) points, South clicks.
TEST_F(UiInputTest, ThePadsPointerClicksWhereNothingIsFocusedAndOnlyThen) {
  // The pad's scheme has to be the active one for its pointer to count; the mouse test below shows
  // the opposite case.
  ASSERT_TRUE(engine.input().actions().SwitchControlScheme("GamePad", kPad));
  engine.input().virtualMouse().SetPosition({150, 225});  // over the second button
  Frame();
  Frame({InputEvent::Button(kPad, "South", true)});
  Frame({InputEvent::Button(kPad, "South", false)});
  EXPECT_EQ(clicks[1], 1);
  EXPECT_EQ(clicks[0], 0);

  // With the first button focused, South is the focus's: the pointer over the second clicks
  // nothing, and the focused one is pressed once, not twice.
  engine.ui().SetSelected(buttons[0]);
  Frame({InputEvent::Button(kPad, "South", true)});
  Frame({InputEvent::Button(kPad, "South", false)});
  // Still the one click from the first half of the test.
  EXPECT_EQ(clicks[1], 1);
  EXPECT_EQ(clicks[0], 1);
}

TEST_F(UiInputTest, TheParkedPadPointerLeavesAMouseUsersInterfaceAlone) {
  ASSERT_TRUE(engine.input().actions().SwitchControlScheme("KeyboardMouse", kMouse));
  Frame({InputEvent::Pointer(kMouse, {150, 125})});
  // The virtual pointer is put over the second button while the real mouse rests on the first. The
  // position and the click must both stay with the mouse.
  engine.input().virtualMouse().SetPosition({150, 225});
  Frame();
  EXPECT_FLOAT_EQ(engine.ui().PointerPosition().y, 125);
  Frame({InputEvent::Button(kMouse, "Left", true), InputEvent::Button(kMouse, "Left", false)});
  EXPECT_EQ(clicks[0], 1);
  EXPECT_EQ(clicks[1], 0);
}

}  // namespace
