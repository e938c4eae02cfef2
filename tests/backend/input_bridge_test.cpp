/*
 * Passes SDL events to the bridge and checks what the engine's devices and named actions read
 * afterwards. Frame() drains SDL's own queue, which the pad test needs because SDL itself reports
 * the pad, while Feed() hands over an event built by the test. Both then step the engine, and the
 * actions are read after that step. The constructor loads the bindings, starts the bridge and runs
 * one frame before the test begins.
 */
#include "backend/sdl/input_bridge.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"

namespace {

using backend::InputBridge;
using namespace engine;

class InputBridgeTest : public ::testing::Test {
 protected:
  InputBridgeTest() {
    // Lets pad events through without a window holding the keyboard focus; these tests open no
    // window.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_Init(SDL_INIT_EVENTS);
    engine.input().actions().LoadFile(std::string(SUNPATCH_SOURCE_DIR) +
                                      "/data/input/actions.json");
    bridge.Start();
    Frame();
  }
  ~InputBridgeTest() override { SDL_Quit(); }

  // One frame as the platform runs it: SDL's queue into the bridge, then the engine.
  void Frame() {
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event))
      bridge.Handle(event);
    engine.Step(1 / 60.0f);
  }
  void Feed(SDL_Event event) {
    bridge.Handle(event);
    engine.Step(1 / 60.0f);
  }
  // The name must be one from actions.json, as the result is dereferenced at once.
  const InputAction& Action(const char* name) { return *engine.input().actions().Find(name); }

  Engine engine;
  // Declared after the engine because it is built from engine.input(), and members are initialised
  // in this order.
  InputBridge bridge{engine.input()};
};

TEST_F(InputBridgeTest, KeyboardAndMouseArriveAsTheirDevices) {
  ASSERT_NE(engine.input().FirstOfClass("Keyboard"), nullptr);
  ASSERT_NE(engine.input().FirstOfClass("Mouse"), nullptr);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  Feed(key);
  EXPECT_TRUE(Action("Menu").IsPressed());
  key.key.repeat = 1;  // held keys repeat; that is no new press
  Feed(key);
  EXPECT_FALSE(Action("Menu").WasPressedThisFrame());

  bridge.SetPixelScale(2, 2);  // a high-DPI screen: two pixels per point
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 100;
  motion.motion.y = 50;
  Feed(motion);
  EXPECT_EQ(engine.input().MousePosition(), (Vec2{200, 100}));

  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // The integer y stays 0, so the -1 read below can come just from the precise field.
  wheel.wheel.preciseY = -1;
  Feed(wheel);
  EXPECT_FLOAT_EQ(Action("Zoom").ReadVector2().y, -1);
}

TEST_F(InputBridgeTest, KeyNamesMatchTheBindings) {
  // These are the spellings the bindings use, which are not always SDL's: SDL itself says "Left
  // Shift" and "Return".
  const std::pair<SDL_Scancode, const char*> cases[] = {{SDL_SCANCODE_W, "W"},
                                                        {SDL_SCANCODE_1, "1"},
                                                        {SDL_SCANCODE_0, "0"},
                                                        {SDL_SCANCODE_F11, "F11"},
                                                        {SDL_SCANCODE_LSHIFT, "LeftShift"},
                                                        {SDL_SCANCODE_GRAVE, "Backquote"},
                                                        {SDL_SCANCODE_RETURN, "Enter"},
                                                        {SDL_SCANCODE_UP, "Up"}};
  for (const auto& [code, name] : cases)
    EXPECT_EQ(InputBridge::KeyName(code), name);
}

TEST_F(InputBridgeTest, TouchesMakeATouchscreenAndTheirMouseEchoesAreDropped) {
  // Finger positions arrive as fractions of the output, so its size must be known first: 0.5 of
  // 1000 is 500 and 0.25 of 500 is 125.
  bridge.SetOutputSize(1000, 500);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = 77;
  finger.tfinger.fingerId = 3;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  bridge.Handle(finger);
  SDL_Event echo{};
  // SDL can report a touch a second time as a mouse click with this id. Both events go in before
  // one step, so the same frame must show the touch and no click.
  echo.type = SDL_MOUSEBUTTONDOWN;
  echo.button.which = SDL_TOUCH_MOUSEID;
  echo.button.button = SDL_BUTTON_LEFT;
  bridge.Handle(echo);
  engine.Step(1 / 60.0f);
  const InputDevice* touch = engine.input().FirstOfClass("Touchscreen");
  ASSERT_NE(touch, nullptr);
  ASSERT_EQ(engine.input().Touches().size(), 1u);
  EXPECT_EQ(engine.input().Touches()[0].position, (Vec2{500, 125}));
  EXPECT_FALSE(Action("Mouse").IsPressed());
  EXPECT_TRUE(Action("TouchClick").IsPressed());
}

TEST_F(InputBridgeTest, APadPluggedInAndPulledOutMidPressIsHandled) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
  const int index = SDL_JoystickAttachVirtual(
      SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_NE(stick, nullptr);
  Frame();
  const InputDevice* pad = engine.input().FirstOfClass("Gamepad");
  ASSERT_NE(pad, nullptr) << "the pad was not announced";
  // The id is kept to look the pad up after it is pulled out: its entry must still be there,
  // marked as not connected.
  const int padId = pad->id;

  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  // SDL's vertical axis grows downwards, while Move reads up as positive.
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed up
  Frame();
  Frame();
  EXPECT_TRUE(Action("Mouse").IsPressed());
  EXPECT_GT(Action("Move").ReadVector2().y, 0.9f);

  // Button and stick are still held as the pad goes. Both actions must read as at rest one frame
  // later, or the player would keep walking with no pad to stop it.
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
  Frame();
  EXPECT_FALSE(engine.input().Device(padId)->connected);
  EXPECT_FALSE(Action("Mouse").IsPressed());
  EXPECT_EQ(Action("Move").ReadVector2(), (Vec2{}));
  Frame();  // and the game goes on
}

}  // namespace
