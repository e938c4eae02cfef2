/*
 * Checks how the game decides which input device the player is using, and how it tells listeners.
 * A gamepad and a touchscreen are added to the scene's keyboard and mouse, and queued events then
 * switch between them. The latest device wins until the first touch, after which the game stays in
 * touch mode. The on-screen controls appear in a scene started after that touch, so the tests that
 * need them reload the scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/ui/rect_transform.h"
#include "game/interaction/input_device_controller.h"
#include "game/interaction/player_input_change_event.h"
#include "game/interaction/touch_device.h"
#include "game/presentation/menus/in_game_menu.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

using game::PlayerInputDevice;

// Records each device change the controller announces, so that a test can check the number and
// order of announcements as well as the current device.
class InputDevicesTest : public testing_support::GameSceneFixture {
 protected:
  static constexpr int kPad = 3;
  static constexpr int kTouch = 4;

  void SetUp() override {
    GameSceneFixture::SetUp();
    engine.input().Queue(engine::InputEvent::Added(kPad, "Gamepad", "test pad"));
    engine.input().Queue(engine::InputEvent::Added(kTouch, "Touchscreen", "test screen"));
    Frames(1);
    // Subscribed after the frame that takes in the added devices, so the record starts with what
    // the test itself does.
    subscription = Devices().onInputDeviceChange.Subscribe(
        [this](PlayerInputDevice kind, const engine::InputDevice* device) {
          // The listener may be handed no device, which is recorded as id 0.
          changes.push_back({kind, device ? device->id : 0});
        });
  }
  game::InputDeviceController& Devices() { return Controller<game::InputDeviceController>(); }
  // Press and release go into separate frames, so the game sees the button held for one frame.
  void Button(int device, const char* control) {
    engine.input().Queue(engine::InputEvent::Button(device, control, true));
    Frames(1);
    engine.input().Queue(engine::InputEvent::Button(device, control, false));
    Frames(1);
  }

  std::vector<std::pair<PlayerInputDevice, int>> changes;
  // Declared after changes and therefore destroyed before it, so the callback does not outlive the
  // vector it writes to.
  engine::Subscription subscription;
};

TEST_F(InputDevicesTest, TheLastDeviceUsedDecidesAndEachChangeIsToldOnce) {
  EXPECT_EQ(Devices().inputDevice, PlayerInputDevice::KeyboardMouse);
  Button(kPad, "South");
  EXPECT_EQ(Devices().inputDevice, PlayerInputDevice::GamePad);
  EXPECT_EQ(engine.input().actions().ControlScheme(), "GamePad");
  EXPECT_EQ(engine.input().actions().PairedDevice(), kPad);
  Button(kKeyboard, "A");
  // A second key on the same device must not be announced again, so the list below has two entries
  // for three presses.
  Button(kKeyboard, "B");
  EXPECT_EQ(Devices().inputDevice, PlayerInputDevice::KeyboardMouse);
  EXPECT_EQ(engine.input().actions().ControlScheme(), "KeyboardMouse");
  EXPECT_EQ(changes, (std::vector<std::pair<PlayerInputDevice, int>>{
                         {PlayerInputDevice::GamePad, kPad},
                         {PlayerInputDevice::KeyboardMouse, kKeyboard}}));
}

TEST_F(InputDevicesTest, WithTheGamepadFlagAMouseCountsAsAGamepad) {
  // The scene starts on keyboard and mouse, so without this flag the mouse move below would change
  // nothing.
  Devices().UsingGamePad(true);
  MoveTo({1, 1});
  Frames(1);
  EXPECT_EQ(Devices().inputDevice, PlayerInputDevice::GamePad);
}

TEST_F(InputDevicesTest, AfterTheFirstTouchTheGameStaysInTouch) {
  std::vector<int> gamepadHints;
  auto& hint = engine.scene().CreateObject("Hint").AddComponent<game::PlayerInputChangeEvent>();
  // Stands in for a hint that appears on a switch to the gamepad. It must never fire here, as the
  // pad is used only after the touch.
  hint.changedToGamePad.push_back([&] { gamepadHints.push_back(1); });
  engine.input().Queue(
      engine::InputEvent::Touch(kTouch, engine::InputEventType::TouchDown, 0, {300, 300}));
  Frames(1);
  engine.input().Queue(
      engine::InputEvent::Touch(kTouch, engine::InputEventType::TouchUp, 0, {300, 300}));
  Frames(1);
  EXPECT_EQ(Devices().inputDevice, PlayerInputDevice::Touch);
  ASSERT_NE(game::TouchDevice::instance, nullptr);
  EXPECT_TRUE(game::TouchDevice::instance->isTouchDevice);
  // Both a pad press and a mouse move are tried, since either would have switched the device
  // before the first touch.
  Button(kPad, "South");
  MoveTo({2, 2});
  Frames(1);
  EXPECT_EQ(Devices().inputDevice, PlayerInputDevice::Touch);
  EXPECT_TRUE(gamepadHints.empty());
  // The only change is the one to touch; the ignored devices must not be announced either.
  EXPECT_EQ(changes.size(), 1u);

  // A scene begun after the touch shows the touch controls.
  ReloadScene();
  EXPECT_TRUE(engine.scene().Find("TouchControls")->ActiveSelf());
}

TEST_F(InputDevicesTest, TheTouchControlsPanZoomAndPauseByTouchAlone) {
  auto tap = [&](engine::Vec2 at) {
    engine.input().Queue(
        engine::InputEvent::Touch(kTouch, engine::InputEventType::TouchDown, 0, at));
    Frames(1);
    engine.input().Queue(engine::InputEvent::Touch(kTouch, engine::InputEventType::TouchUp, 0, at));
    Frames(2);
  };
  // Looks the control up by name at each call, so it finds the objects of the scene loaded after
  // the first tap.
  auto centre = [&](const char* name) {
    return engine.scene().Find(name)->GetComponent<engine::RectTransform>()->ScreenRect().Center();
  };
  // This touch only puts the game in touch mode; its position does not matter. The reload then
  // brings up the controls.
  tap({300, 300});
  ReloadScene();
  ASSERT_TRUE(engine.scene().Find("TouchControls")->ActiveSelf());
  // An arrow held pans the view.
  const float startY = engine.scene().Find("CameraRig")->Position().y;
  const engine::Vec2 up = centre("PanUp");
  // No release is queued until 30 frames later, so the view has to keep moving from a single touch
  // event.
  engine.input().Queue(engine::InputEvent::Touch(kTouch, engine::InputEventType::TouchDown, 0, up));
  Frames(30);
  engine.input().Queue(engine::InputEvent::Touch(kTouch, engine::InputEventType::TouchUp, 0, up));
  Frames(2);
  const float movedY = engine.scene().Find("CameraRig")->Position().y;
  EXPECT_GT(movedY, startY + 0.3f);
  Frames(10);
  // Compared exactly: ten more frames without a finger on the arrow must not move the rig at all.
  EXPECT_EQ(engine.scene().Find("CameraRig")->Position().y, movedY) << "and stops when let go";

  const float before = engine.graphics().MainCamera()->orthographicSize;
  // The right end of the slider is the farthest view.
  const engine::Rect track =
      engine.scene().Find("ZoomSlider")->GetComponent<engine::RectTransform>()->ScreenRect();
  // Two pixels in from the right end and halfway up, so the tap surely lands on the slider and
  // close to its maximum.
  tap({track.x + track.width - 2, track.y + track.height * 0.5f});
  Frames(30);
  EXPECT_GT(engine.graphics().MainCamera()->orthographicSize, before);
  // Comes last because it stops game time, which would also hold up any panning or zooming
  // measured in that time.
  tap(centre("PauseButton"));
  EXPECT_TRUE(engine.scene().Find("InGameMenu")->GetComponent<game::InGameMenu>()->show);
  EXPECT_EQ(engine.time().timeScale, 0);
}

// The fixture does add a touchscreen, so this shows that having one is not enough: the controls
// wait for a real touch.
TEST_F(InputDevicesTest, WithoutATouchTheTouchControlsStayHidden) {
  EXPECT_FALSE(engine.scene().Find("TouchControls")->ActiveSelf());
}

}  // namespace
