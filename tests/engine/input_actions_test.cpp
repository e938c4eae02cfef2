/*
 * Drives the input system as a backend would, by queueing device events and stepping the engine,
 * then looks at what the actions report. The fixture loads the game's real action map, plugs in
 * three devices and records each action event, so tests can check both the state of an action and
 * the order of its phases. Its tests cover single frames, control schemes, unplugging, touches and
 * the virtual mouse. The derived fixture adds a scratch folder for tests of a player's own
 * bindings, and the last test goes through the PlayerInput component.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/player_input.h"

namespace {

using namespace engine;

// These ids tie an event to its device and only have to differ from one another. The second pad
// and the touchscreen are not plugged in by the fixture, so tests that need them add them first.
constexpr int kKeyboard = 1;
constexpr int kMouse = 2;
constexpr int kPad = 10;
constexpr int kSecondPad = 11;
constexpr int kTouch = 20;

// The game's own action map, with a keyboard, a mouse and a gamepad plugged in, and every
// action event written down as "Name:Phase".
class InputActionsTest : public ::testing::Test {
 protected:
  InputActionsTest() {
    const bool loaded =
        input().actions().LoadFile(std::string(SUNPATCH_SOURCE_DIR) + "/data/input/actions.json");
    // A fatal assertion can't be used in a constructor because it returns, so a map that fails to
    // load is reported here and the tests carry on.
    EXPECT_TRUE(loaded);
    subscription = input().actions().onAction.Subscribe([this](const ActionEvent& e) {
      const char* phase = e.phase == ActionPhase::Started     ? "Started"
                          : e.phase == ActionPhase::Performed ? "Performed"
                                                              : "Canceled";
      journal.push_back(e.action->Name() + ":" + phase);
    });
    Send(InputEvent::Added(kKeyboard, "Keyboard"));
    Send(InputEvent::Added(kMouse, "Mouse"));
    Send(InputEvent::Added(kPad, "Gamepad", "Test pad"));
    // Starts each test with an empty journal, whatever plugging in the devices may have written.
    journal.clear();
  }

  Input& input() { return engine.input(); }
  // The name has to exist in the loaded map, because the result of Find is dereferenced at once.
  const InputAction& Action(const std::string& name) { return *input().actions().Find(name); }
  // Queues the events and runs one frame, as the backend does.
  void Send(std::initializer_list<InputEvent> events) {
    for (const InputEvent& e : events)
      input().Queue(e);
    // Everything queued by one call falls into the same frame, which decides what the "this frame"
    // questions answer. An empty list therefore runs a frame without input.
    engine.Step(1 / 60.0f);
  }
  void Send(InputEvent e) { Send({std::move(e)}); }

  Engine engine;
  // Kept as a member because dropping the handle would end the journal.
  Subscription subscription;
  std::vector<std::string> journal;
};

TEST_F(InputActionsTest, TheGameMapHasEveryActionWithItsType) {
  const std::pair<const char*, ActionType> expected[] = {
      {"Menu", ActionType::Button},         {"StatsMenu", ActionType::Button},
      {"Mouse", ActionType::Button},        {"TouchClick", ActionType::Button},
      {"Move", ActionType::Vector2},        {"Zoom", ActionType::Vector2},
      {"MoveFast", ActionType::Button},     {"Tool1", ActionType::Button},
      {"Tool9", ActionType::Button},        {"NextTool", ActionType::Button},
      {"PreviousTool", ActionType::Button}, {"Submit", ActionType::Button},
      {"Cancel", ActionType::Button},       {"Navigate", ActionType::Vector2}};
  for (const auto& [name, type] : expected) {
    const InputAction* action = input().actions().Find(name);
    // Stops at a missing action before its type is read through the pointer.
    ASSERT_NE(action, nullptr) << name;
    EXPECT_EQ(action->Type(), type) << name;
  }
  EXPECT_EQ(input().actions().SchemeNames(),
            (std::vector<std::string>{"GamePad", "KeyboardMouse"}));
}

// A button reports Started and Performed together in the frame it goes down. The pressed and
// released flags last for one frame, while IsPressed holds until the button comes up, so the empty
// frame in the middle tells them apart.
TEST_F(InputActionsTest, AButtonIsPressedHeldAndReleased) {
  Send(InputEvent::Button(kMouse, "Left", true));
  EXPECT_TRUE(Action("Mouse").WasPressedThisFrame());
  EXPECT_TRUE(Action("Mouse").IsPressed());
  Send({});
  EXPECT_FALSE(Action("Mouse").WasPressedThisFrame());
  EXPECT_TRUE(Action("Mouse").IsPressed());
  Send(InputEvent::Button(kMouse, "Left", false));
  EXPECT_TRUE(Action("Mouse").WasReleasedThisFrame());
  EXPECT_FALSE(Action("Mouse").IsPressed());
  EXPECT_EQ(journal,
            (std::vector<std::string>{"Mouse:Started", "Mouse:Performed", "Mouse:Canceled"}));
}

// The state after this frame is the same as before it, so a system that compared only the two
// states would lose the tap. Both flags are true at once here.
TEST_F(InputActionsTest, APressAndReleaseWithinOneFrameAreBothSeen) {
  Send({InputEvent::Button(kKeyboard, "1", true), InputEvent::Button(kKeyboard, "1", false)});
  EXPECT_EQ(journal,
            (std::vector<std::string>{"Tool1:Started", "Tool1:Performed", "Tool1:Canceled"}));
  EXPECT_TRUE(Action("Tool1").WasPressedThisFrame());
  EXPECT_TRUE(Action("Tool1").WasReleasedThisFrame());
}

TEST_F(InputActionsTest, DiagonalKeysMoveAtFullSpeedNotFaster) {
  Send({InputEvent::Button(kKeyboard, "W", true), InputEvent::Button(kKeyboard, "D", true)});
  const Vec2 move = Action("Move").ReadVector2();
  // W and D together would give (1, 1) with a length of about 1.41. It is scaled to about (0.71,
  // 0.71), which is length 1.
  EXPECT_NEAR(move.Length(), 1.0f, 1e-5);
  EXPECT_NEAR(move.x, move.y, 1e-6);
  Send({InputEvent::Button(kKeyboard, "W", false), InputEvent::Button(kKeyboard, "D", false)});
  EXPECT_EQ(Action("Move").ReadVector2(), (Vec2{}));
  EXPECT_EQ(journal.back(), "Move:Canceled");
}

TEST_F(InputActionsTest, StickNoiseInsideTheDeadZoneIsNoInput) {
  int events = 0;
  // The returned handle has to be held in a variable, or the counter would be unsubscribed again
  // at once.
  auto counter =
      input().onEvent.Subscribe([&](const InputEvent&, const InputDevice&) { ++events; });
  Send({InputEvent::Axis(kPad, "LeftStickX", 0.05f), InputEvent::Axis(kPad, "LeftStickY", -0.1f)});
  // Noise is dropped before onEvent is raised, so listeners to raw events don't see it either.
  EXPECT_EQ(events, 0);
  EXPECT_EQ(Action("Move").ReadVector2(), (Vec2{}));
  Send(InputEvent::Axis(kPad, "LeftStickX", 1.0f));
  EXPECT_EQ(events, 1);
  // A full push still gives nearly the full value, so the dead zone must not simply be subtracted
  // from it.
  EXPECT_GT(Action("Move").ReadVector2().x, 0.99f);
}

// A wheel sends no event for coming to rest. The value therefore has to fall back to zero by
// itself in the next frame, which also produces the Canceled.
TEST_F(InputActionsTest, TheWheelIsAnImpulseThatReturnsToRest) {
  Send(InputEvent::Wheel(kMouse, {0, 1}));
  EXPECT_FLOAT_EQ(Action("Zoom").ReadVector2().y, 1.0f);
  Send({});
  EXPECT_FLOAT_EQ(Action("Zoom").ReadVector2().y, 0.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"Zoom:Started", "Zoom:Performed", "Zoom:Canceled"}));
}

TEST_F(InputActionsTest, OnlyTheCurrentSchemesBindingsCount) {
  // The second argument pairs the scheme with one device.
  ASSERT_TRUE(input().actions().SwitchControlScheme("KeyboardMouse", kKeyboard));
  Send(InputEvent::Button(kPad, "South", true));
  EXPECT_FALSE(Action("Mouse").IsPressed());
  // Switching to the pad while its button is still down picks the press up at once.
  ASSERT_TRUE(input().actions().SwitchControlScheme("GamePad", kPad));
  Send({});
  EXPECT_TRUE(Action("Mouse").IsPressed());
  Send(InputEvent::Button(kMouse, "Left", true));
  // The left mouse button is still down here, so the check below fails if a device outside the
  // scheme can hold the action.
  Send(InputEvent::Button(kPad, "South", false));
  EXPECT_FALSE(Action("Mouse").IsPressed());  // the mouse is not part of the GamePad scheme
  // An unknown scheme is refused and leaves the current one in place.
  EXPECT_FALSE(input().actions().SwitchControlScheme("Joystick"));
  EXPECT_EQ(input().actions().ControlScheme(), "GamePad");
}

TEST_F(InputActionsTest, APairedPadIsTheOnlyPadThatCounts) {
  Send(InputEvent::Added(kSecondPad, "Gamepad", "Second pad"));
  // Both pads match the scheme by class, so only the paired id can tell them apart.
  input().actions().SwitchControlScheme("GamePad", kPad);
  Send(InputEvent::Button(kSecondPad, "Start", true));
  EXPECT_FALSE(Action("Menu").IsPressed());
  Send(InputEvent::Button(kPad, "Start", true));
  EXPECT_TRUE(Action("Menu").IsPressed());
}

// No release event comes from a device that disappears, so removing it has to end what it was
// holding: a button and a stick value, each with its Canceled. Otherwise the player would keep
// walking.
TEST_F(InputActionsTest, UnpluggingMidPressReleasesAndIgnoresStragglers) {
  input().actions().SwitchControlScheme("GamePad", kPad);
  Send({InputEvent::Button(kPad, "South", true), InputEvent::Axis(kPad, "LeftStickY", 1.0f)});
  ASSERT_TRUE(Action("Mouse").IsPressed());
  ASSERT_GT(Action("Move").ReadVector2().y, 0.9f);
  journal.clear();
  Send(InputEvent::Removed(kPad));
  EXPECT_FALSE(Action("Mouse").IsPressed());
  EXPECT_TRUE(Action("Mouse").WasReleasedThisFrame());
  EXPECT_EQ(Action("Move").ReadVector2(), (Vec2{}));
  // Only the presence of both cancellations is required, not their order.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "Mouse:Canceled"), journal.end());
  EXPECT_NE(std::find(journal.begin(), journal.end(), "Move:Canceled"), journal.end());
  ASSERT_NE(input().Device(kPad), nullptr);  // kept, so held references stay valid
  EXPECT_FALSE(input().Device(kPad)->connected);
  // Events that were on their way when it went are dropped.
  Send(InputEvent::Button(kPad, "South", true));
  EXPECT_FALSE(Action("Mouse").IsPressed());
  // Plugged back in, it works again, with nothing held.
  Send(InputEvent::Added(kPad, "Gamepad"));
  EXPECT_FALSE(Action("Mouse").IsPressed());
  Send(InputEvent::Button(kPad, "South", true));
  EXPECT_TRUE(Action("Mouse").IsPressed());
}

TEST_F(InputActionsTest, EveryEventArrivesWithItsDeviceAndItsClassName) {
  std::vector<std::string> classes;
  auto seen = input().onEvent.Subscribe(
      [&](const InputEvent&, const InputDevice& device) { classes.push_back(device.className); });
  Send({InputEvent::Button(kKeyboard, "Space", true), InputEvent::Pointer(kMouse, {10, 20}),
        InputEvent::Button(kPad, "North", true), InputEvent::Added(kTouch, "Touchscreen"),
        InputEvent::Touch(kTouch, InputEventType::TouchDown, 0, {5, 5})});
  EXPECT_EQ(classes, (std::vector<std::string>{"Keyboard", "Mouse", "Gamepad", "Touchscreen",
                                               "Touchscreen"}));
  EXPECT_EQ(input().MousePosition(), (Vec2{10, 20}));
}

// Six steps lead to only three changes. Releasing the key reports the keyboard no second time, and
// a trigger at 0.2 doesn't take over from it. A button on the pad and a movement of the mouse do.
TEST_F(InputActionsTest, TheLastUsedDeviceFollowsRealUseOnly) {
  std::vector<int> changes;
  auto subscription2 = input().onLastUsedDeviceChange.Subscribe(
      [&](const InputDevice& device) { changes.push_back(device.id); });
  Send(InputEvent::Button(kKeyboard, "A", true));
  Send(InputEvent::Button(kKeyboard, "A", false));
  Send(InputEvent::Axis(kPad, "LeftTrigger", 0.2f));  // resting a finger on a trigger
  Send(InputEvent::Button(kPad, "South", true));
  Send(InputEvent::Pointer(kMouse, {3, 4}));
  EXPECT_EQ(changes, (std::vector<int>{kKeyboard, kPad, kMouse}));
  EXPECT_EQ(input().LastUsedDevice()->id, kMouse);
}

TEST_F(InputActionsTest, TouchesGoThroughTheirPhases) {
  Send(InputEvent::Added(kTouch, "Touchscreen"));
  // The 7 identifies the finger and has to stay the same through down, move and up, so that all
  // three belong to one touch.
  Send(InputEvent::Touch(kTouch, InputEventType::TouchDown, 7, {100, 50}));
  ASSERT_EQ(input().Touches().size(), 1u);
  EXPECT_EQ(input().Touches()[0].phase, TouchPhase::Began);
  EXPECT_TRUE(Action("TouchClick").WasPressedThisFrame());
  Send({});
  // A finger that sends nothing is still touching, so a frame without events turns Began into
  // Stationary rather than dropping the touch.
  EXPECT_EQ(input().Touches()[0].phase, TouchPhase::Stationary);
  Send(InputEvent::Touch(kTouch, InputEventType::TouchMove, 7, {120, 50}));
  EXPECT_EQ(input().Touches()[0].phase, TouchPhase::Moved);
  // The start stays where the finger came down, which lets a drag be measured from it.
  EXPECT_EQ(input().Touches()[0].startPosition, (Vec2{100, 50}));
  Send(InputEvent::Touch(kTouch, InputEventType::TouchUp, 7, {120, 50}));
  EXPECT_EQ(input().Touches()[0].phase, TouchPhase::Ended);
  // A lifted finger is no longer counted, but it stays in the list for one more frame so that its
  // Ended can be seen.
  EXPECT_EQ(input().TouchCount(), 0);
  EXPECT_FALSE(Action("TouchClick").IsPressed());
  Send({});
  EXPECT_TRUE(input().Touches().empty());
}

TEST_F(InputActionsTest, TheVirtualMouseMovesWithTheStickFromTheSecondUpdateOfAPush) {
  input().actions().SwitchControlScheme("GamePad", kPad);
  // The pointer is confined to this area, so the size is set before it is placed or moved.
  input().SetScreenSize(800, 600);
  VirtualMouse& pointer = input().virtualMouse();
  pointer.SetPosition({400, 300});
  Send(InputEvent::Axis(kPad, "RightStickX", 1.0f));
  EXPECT_EQ(pointer.Position(), (Vec2{400, 300}));  // the push only starts the clock
  Send({});
  // At full push it travels 400 units a second, so one frame of 1/60 s moves it by about 6.67.
  EXPECT_NEAR(pointer.Position().x, 400 + 400.0f / 60, 1e-3);
  Send(InputEvent::Axis(kPad, "RightStickY", 1.0f));  // up on the stick is up on the screen
  // Screen coordinates grow downwards, so pushing up makes y smaller.
  EXPECT_LT(pointer.Position().y, 300);
  Send({InputEvent::Axis(kPad, "RightStickX", 0), InputEvent::Axis(kPad, "RightStickY", 0)});
  // Read after the frame that released the stick, so movement in that frame can't disturb the
  // comparison below.
  const Vec2 rest = pointer.Position();
  Send(InputEvent::Axis(kPad, "RightStickX", -1.0f));
  EXPECT_EQ(pointer.Position(), rest);  // a new push starts the clock again
  // 200 frames at about 6.67 come to some 1333 units, more than the whole width of 800, so the
  // pointer surely reaches the left edge.
  for (int i = 0; i < 200; ++i)
    Send({});
  EXPECT_EQ(pointer.Position().x, 0);  // kept on the screen
  Send(InputEvent::Button(kPad, "South", true));
  EXPECT_TRUE(pointer.LeftButton());
}

// Gives each test a path for binding files that no other process or test uses, made from the
// process id and the test's name.
class InputOverridesTest : public InputActionsTest {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("sunpatch_bindings_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an aborted run with the same id may have left. The folder itself is not created
    // here.
    std::filesystem::remove_all(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

// An override replaces the authored bindings of one action in one scheme instead of adding to
// them, so the old key goes dead.
TEST_F(InputOverridesTest, APlayersBindingReplacesTheAuthoredOne) {
  ASSERT_TRUE(
      input().actions().SetOverride("Tool1", "KeyboardMouse", {ActionBinding::Path("Keyboard/J")}));
  Send(InputEvent::Button(kKeyboard, "1", true));
  EXPECT_FALSE(Action("Tool1").IsPressed());
  Send(InputEvent::Button(kKeyboard, "J", true));
  EXPECT_TRUE(Action("Tool1").IsPressed());
  // Other schemes keep their bindings.
  EXPECT_EQ(input().actions().Bindings("Menu", "GamePad").front().path, "Gamepad/Start");
  // Unknown actions and schemes are refused by the return value.
  EXPECT_FALSE(input().actions().SetOverride("NoSuchAction", "KeyboardMouse", {}));
  EXPECT_FALSE(input().actions().SetOverride("Tool1", "NoSuchScheme", {}));
}

TEST_F(InputOverridesTest, PlayerBindingsSurviveARestartThroughTheirFile) {
  const std::string path = (folder / "input_bindings.json").string();
  // One override uses four directions and the other a single path with a number, so both forms
  // have to survive being written and read.
  input().actions().SetOverride(
      "Move", "KeyboardMouse",
      {ActionBinding::Directions("Keyboard/I", "Keyboard/K", "Keyboard/J", "Keyboard/L")});
  input().actions().SetOverride("Zoom", "GamePad",
                                {ActionBinding::Path("Gamepad/RightStick", 0.3f)});
  // The folder doesn't exist at this point, so saving has to create it as well.
  ASSERT_TRUE(input().actions().SaveOverrides(path));

  // A second engine shares no memory with the first, so what it knows of the overrides can only
  // come from the file. The authored map is loaded first because the overrides are laid over it.
  Engine restarted;
  ActionMap& map = restarted.input().actions();
  ASSERT_TRUE(map.LoadFile(std::string(SUNPATCH_SOURCE_DIR) + "/data/input/actions.json"));
  ASSERT_TRUE(map.LoadOverrides(path));
  EXPECT_EQ(map.Bindings("Move", "KeyboardMouse"),
            input().actions().Bindings("Move", "KeyboardMouse"));
  EXPECT_EQ(map.Bindings("Zoom", "GamePad"), input().actions().Bindings("Zoom", "GamePad"));
  // An action that was never overridden keeps its authored key.
  EXPECT_EQ(map.Bindings("Menu", "KeyboardMouse").front().path, "Keyboard/Escape");
}

TEST_F(InputOverridesTest, ADamagedOrMissingFileKeepsTheAuthoredBindings) {
  // A missing file counts as success, since a player who changed nothing has none.
  EXPECT_TRUE(input().actions().LoadOverrides((folder / "none.json").string()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "input_bindings.json").string();
  // The text breaks off in the middle of the JSON. The temporary stream closes at the end of the
  // statement, so the file is complete before it is read.
  std::ofstream(path) << "{\"Tool1\": {\"KeyboardMouse\": [";
  EXPECT_FALSE(input().actions().LoadOverrides(path));
  EXPECT_TRUE(engine.log().Contains("damaged"));
  std::ofstream(path)
      << R"({"Tool1": {"KeyboardMouse": ["Keyboard/J"]}, "Tool2": {"KeyboardMouse": [{}]}})";
  EXPECT_FALSE(input().actions().LoadOverrides(path));  // one bad binding: none applied
  // The binding for Tool1 was valid by itself, so finding the authored key here shows that nothing
  // is applied until the whole file has been accepted.
  EXPECT_EQ(input().actions().Bindings("Tool1", "KeyboardMouse").front().path, "Keyboard/1");
}

TEST_F(InputActionsTest, PlayerInputCallsTheBoundHandlerOncePerEventWhileEnabled) {
  GameObject& controller = engine.scene().CreateObject("GameController");
  auto& player = controller.AddComponent<PlayerInput>();
  std::vector<std::string> calls;
  player.Bind("Menu", [&](const ActionEvent& e) {
    // Tells all three phases apart, so a press shows as "start" and "down" and a release as "up".
    calls.push_back(e.phase == ActionPhase::Canceled  ? "up"
                    : e.phase == ActionPhase::Started ? "start"
                                                      : "down");
  });
  Send(InputEvent::Button(kKeyboard, "Escape", true));
  Send(InputEvent::Button(kKeyboard, "Escape", false));
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "down", "up"}));
  controller.SetActive(false);
  Send(InputEvent::Button(kKeyboard, "Escape", true));
  // Still the three calls from the first press and release. The key stays down in the meantime,
  // which the rest of the test builds on.
  EXPECT_EQ(calls.size(), 3u);  // asleep: nothing
  controller.SetActive(true);
  ASSERT_TRUE(player.SwitchCurrentControlScheme("GamePad", kPad));
  EXPECT_EQ(player.CurrentControlScheme(), "GamePad");
  // The keyboard no longer belongs to the scheme, so this late release must not add another "up".
  Send(InputEvent::Button(kKeyboard, "Escape", false));
  Send(InputEvent::Button(kPad, "Start", true));
  // Leaving the keyboard's scheme let go of the Escape held since the pause; then the pad.
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "down", "up", "up", "start", "down"}));
}

}  // namespace
