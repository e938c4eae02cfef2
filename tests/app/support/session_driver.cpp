/*
 * Drives the real game from a test: it builds an engine with the game's scenes, content and a save
 * folder of its own, then plays through queued input events and fixed time steps. Most actions
 * wait until their target is in reach, queue events for one of four made-up devices and step the
 * engine so that the events take effect. Start has to come first, since the constructor only
 * registers the scenes. Failures come back as assertion results that name the element or scene
 * concerned.
 */
#include "app/support/session_driver.h"

#include <cmath>
#include <vector>

#include "app/game_start.h"
#include "app/state_dump.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/content/content_loader.h"
#include "game/interaction/cursor_controller.h"
#include "game/persistence/save_load_controller.h"

namespace app {

namespace {

namespace fs = std::filesystem;
using engine::InputEvent;
using engine::InputEventType;
using engine::Vec2;

// Game time moves by this fixed step whatever the real time, so 60 frames are one second of play.
constexpr float kFrame = 1.0f / 60.0f;

// An object counts as being within itself. Walking up the parents matters because a ray often hits
// a child, such as a button's label, rather than the button.
bool Within(const engine::GameObject& object, const engine::GameObject& ancestor) {
  for (const engine::GameObject* up = &object; up; up = up->Parent()) {
    if (up == &ancestor) return true;
  }
  return false;
}

}  // namespace

SessionDriver::SessionDriver(const fs::path& saves, engine::DateTime now)
    : saves_(saves), now_(now) {
  // Whatever the folder held is deleted, so it must be one that the test can lose.
  fs::remove_all(saves_);
  fs::create_directories(saves_);
  // A run before this one may have left the pointer over its interface.
  game::CursorController::overUI = false;
  const fs::path data = fs::path(SUNPATCH_SOURCE_DIR) / "data";
  // The source reads now_ through this on each call, so a changed now_ shows at once and the
  // driver must stay at its address while the engine uses the clock.
  engine_.clock().SetSource([this] { return now_; });
  engine_.input().actions().LoadFile((data / "input" / "actions.json").string());
  const auto content = game::ContentLoader::Load(data);
  EXPECT_TRUE(content) << content.error;
  std::string error;
  EXPECT_TRUE(GameStart::RegisterScenes(engine_, content.content, data, error)) << error;
  GameStart::MakeSaveController(engine_, saves_);
  engine_.input().Queue(InputEvent::Added(kKeyboard, "Keyboard"));
  engine_.input().Queue(InputEvent::Added(kMouse, "Mouse"));
  engine_.input().Queue(InputEvent::Added(kPad, "Gamepad"));
  engine_.input().Queue(InputEvent::Added(kTouch, "Touchscreen"));
}

SessionDriver::~SessionDriver() {
  // A folder that cannot be removed is ignored, as a destructor should not throw.
  std::error_code ignored;
  fs::remove_all(saves_, ignored);
}

void SessionDriver::Start() {
  GameStart::EnterMainMenu(engine_);
}

void SessionDriver::Frames(int count) {
  for (int i = 0; i < count; ++i)
    engine_.Step(kFrame);
}

::testing::AssertionResult SessionDriver::RunUntil(const std::string& what,
                                                   const std::function<bool()>& done,
                                                   int maxFrames) {
  // The condition is tested before each frame, so one that already holds costs no time. The test
  // after the loop covers the result of the last frame.
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return ::testing::AssertionSuccess();
    Frames();
  }
  if (done()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << what << " did not happen within " << maxFrames
                                       << " frames (scene \"" << engine_.SceneName() << "\")";
}

::testing::AssertionResult SessionDriver::RunUntilScene(const std::string& name, int maxFrames) {
  return RunUntil(
      "the scene \"" + name + "\"", [&] { return InScene(name); }, maxFrames);
}

// Problems come back as text in angle brackets, so a failed comparison shows which path was
// missing or had no text.
std::string SessionDriver::TextOf(const std::string& path) {
  engine::GameObject* object = Find(path);
  if (!object) return "<no " + path + ">";
  auto* text = object->GetComponent<engine::Text>();
  // A button often keeps its text on a child called "Label", so that is tried when the object has
  // none itself.
  if (!text) {
    if (engine::GameObject* label = object->Find("Label"))
      text = label->GetComponent<engine::Text>();
  }
  return text ? text->Value() : "<no text at " + path + ">";
}

std::optional<Vec2> SessionDriver::CentreOf(engine::GameObject* element) {
  // An inactive parent hides the element too, so the whole chain of parents must be active.
  if (!element || !element->ActiveInHierarchy()) return std::nullopt;
  auto* rect = element->GetComponent<engine::RectTransform>();
  if (!rect) return std::nullopt;
  return rect->ScreenRect().Center();
}

bool SessionDriver::OnTop(engine::GameObject& element, Vec2 at) {
  std::vector<engine::GameObject*> hits;
  engine_.ui().Raycast(at, hits);
  // The first hit is taken as the topmost one; a panel covering the element makes this false.
  return !hits.empty() && Within(*hits.front(), element);
}

// Tells whether a press at the element's centre would reach it now. Rest is judged against the
// centre stored by the previous call, so the first call for an element is always false and a frame
// should pass between calls. A centre going from x 100 to 100.4 counts as resting, one going to
// 101 does not.
bool SessionDriver::Pressable(engine::GameObject* element) {
  const std::optional<Vec2> centre = CentreOf(element);
  if (!centre) return false;
  const auto last = lastCentre_.find(element);
  // Panels that ease into place creep on by fractions of a pixel for a long while.
  const bool resting = last != lastCentre_.end() && std::fabs(last->second.x - centre->x) < 0.5f &&
                       std::fabs(last->second.y - centre->y) < 0.5f;
  // Stored after the comparison, which needs the old centre, and before the early return below, so
  // that a disabled element's movement is still followed.
  lastCentre_[element] = *centre;
  auto* selectable = element->GetComponent<engine::Selectable>();
  // Elements without a Selectable are not held back here.
  if (selectable && !selectable->Interactable()) return false;
  const Vec2 screen = engine_.ui().ScreenSize();
  const bool onScreen =
      centre->x >= 0 && centre->y >= 0 && centre->x < screen.x && centre->y < screen.y;
  return resting && onScreen && OnTop(*element, *centre);
}

bool SessionDriver::Pressable(const std::string& path) {
  return Pressable(Find(path));
}

::testing::AssertionResult SessionDriver::WaitPressable(engine::GameObject* element,
                                                        const std::string& name) {
  if (!element) return ::testing::AssertionFailure() << "there is no \"" << name << "\"";
  // Forgets the centre from an earlier wait, which could make a moving element look at rest. At
  // least one frame therefore passes before this succeeds. The element must stay alive during the
  // wait.
  lastCentre_.erase(element);
  return RunUntil(
      "\"" + name + "\" coming into reach", [&] { return Pressable(element); }, kSettleFrames);
}

::testing::AssertionResult SessionDriver::WaitPressable(const std::string& path) {
  return WaitPressable(Find(path), path);
}

::testing::AssertionResult SessionDriver::ClickOn(engine::GameObject& element) {
  if (auto ready = WaitPressable(&element, element.Name()); !ready) return ready;
  // Has a value, because the wait has just succeeded and no frame has run since.
  const Vec2 at = *CentreOf(&element);
  // The move, press and release are handled in this order within one frame, so the press lands on
  // the element.
  engine_.input().Queue(InputEvent::Pointer(kMouse, at));
  engine_.input().Queue(InputEvent::Button(kMouse, "Left", true));
  engine_.input().Queue(InputEvent::Button(kMouse, "Left", false));
  Frames();
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult SessionDriver::ClickOn(const std::string& path) {
  engine::GameObject* element = Find(path);
  if (!element) return ::testing::AssertionFailure() << "there is no \"" << path << "\"";
  auto clicked = ClickOn(*element);
  // Puts the full path in front of the message, which otherwise carries only the element's own
  // name.
  if (!clicked) return ::testing::AssertionFailure() << path << ": " << clicked.message();
  return clicked;
}

::testing::AssertionResult SessionDriver::HoverOver(const std::string& path) {
  if (auto ready = WaitPressable(path); !ready) return ready;
  engine_.input().Queue(InputEvent::Pointer(kMouse, *CentreOf(Find(path))));
  Frames();
  return ::testing::AssertionSuccess();
}

void SessionDriver::PointAtWorld(Vec2 world) {
  const engine::Camera* camera = engine_.graphics().MainCamera();
  // Leaves only this function; the calling test goes on with the failure recorded.
  ASSERT_NE(camera, nullptr) << "no camera in \"" << engine_.SceneName() << "\"";
  const engine::Vec3 screen = camera->WorldToScreen({world.x, world.y, 0});
  // Only queued: the pointer moves when the caller next steps the engine.
  engine_.input().Queue(InputEvent::Pointer(kMouse, screen.XY()));
}

// Takes no step, so a test can hold the button over several frames for a drag.
void SessionDriver::MouseButton(bool down) {
  engine_.input().Queue(InputEvent::Button(kMouse, "Left", down));
}

// Down and up fall into separate frames, so the game sees the key held for one whole frame.
void SessionDriver::Key(const std::string& key) {
  engine_.input().Queue(InputEvent::Button(kKeyboard, key, true));
  Frames();
  engine_.input().Queue(InputEvent::Button(kKeyboard, key, false));
  Frames();
}

::testing::AssertionResult SessionDriver::Tap(const std::string& path) {
  if (auto ready = WaitPressable(path); !ready) return ready;
  const Vec2 at = *CentreOf(Find(path));
  engine_.input().Queue(InputEvent::Touch(kTouch, InputEventType::TouchDown, 0, at));
  Frames();
  engine_.input().Queue(InputEvent::Touch(kTouch, InputEventType::TouchUp, 0, at));
  Frames();
  return ::testing::AssertionSuccess();
}

void SessionDriver::PadWake() {
  // A slight tilt makes the pad the device in use; the stick is then centred again so that it does
  // not go on steering.
  engine_.input().Queue(InputEvent::Axis(kPad, "LeftStickX", 0.3f));
  Frames();
  engine_.input().Queue(InputEvent::Axis(kPad, "LeftStickX", 0));
  Frames();
}

void SessionDriver::PadPress(const std::string& control) {
  engine_.input().Queue(InputEvent::Button(kPad, control, true));
  Frames();
  engine_.input().Queue(InputEvent::Button(kPad, control, false));
  Frames();
}

bool SessionDriver::IsFocused(const std::string& path) {
  engine::GameObject* object = Find(path);
  // Compares the object itself, not its name, so a namesake elsewhere does not count.
  return object && Focused() && &Focused()->gameObject() == object;
}

void SessionDriver::PadPush(Vec2 direction) {
  engine_.input().Queue(InputEvent::Axis(kPad, "LeftStickX", direction.x));
  engine_.input().Queue(InputEvent::Axis(kPad, "LeftStickY", direction.y));
  Frames();
  engine_.input().Queue(InputEvent::Axis(kPad, "LeftStickX", 0));
  engine_.input().Queue(InputEvent::Axis(kPad, "LeftStickY", 0));
  Frames();
}

::testing::AssertionResult SessionDriver::PadFocus(const std::string& path, Steer steer) {
  if (auto ready = WaitPressable(path); !ready) return ready;
  // Measured once, so the target is expected to stay put while the focus moves towards it.
  const Vec2 target = *CentreOf(Find(path));
  // Each step must bring the focus closer; a grid of menu buttons needs only a few.
  for (int step = 0; step < 12; ++step) {
    if (IsFocused(path)) return ::testing::AssertionSuccess();
    engine::Selectable* focused = Focused();
    if (!focused || !focused->GetRectTransform())
      return ::testing::AssertionFailure()
             << "the focus is nowhere on the way to \"" << path << "\"";
    const Vec2 from = focused->GetRectTransform()->ScreenRect().Center();
    const Vec2 gap = target - from;
    // The interface's y grows downwards; the stick's grows upwards.
    const bool across = std::fabs(gap.x) > std::fabs(gap.y);
    // Moves along the longer side of the gap. A gap of (200, -50) pushes right with (1, 0); a gap
    // of (10, 80) goes down, which is (0, -1) on the stick. Equal sides go up or down.
    const Vec2 push =
        across ? Vec2{gap.x > 0 ? 1.0f : -1.0f, 0} : Vec2{0, gap.y > 0 ? -1.0f : 1.0f};
    const char* control =
        across ? (gap.x > 0 ? "DPadRight" : "DPadLeft") : (gap.y > 0 ? "DPadDown" : "DPadUp");
    if (steer == Steer::DPad) {
      PadPress(control);
    } else {
      PadPush(push);
    }
    // An unchanged focus means nothing selectable lies that way, and the same push would be
    // repeated until the steps ran out. The message uses the D-pad name for the stick as well.
    if (Focused() == focused)
      return ::testing::AssertionFailure()
             << "the focus is stuck on \"" << focused->gameObject().Name() << "\" (" << control
             << ") on the way to \"" << path << "\"";
  }
  // The loop looks before each step, so the twelfth step is judged here.
  return IsFocused(path) ? ::testing::AssertionSuccess()
                         : ::testing::AssertionFailure() << "\"" << path << "\" was never reached";
}

nlohmann::json SessionDriver::State() {
  return StateDump::Capture(engine_);
}

}  // namespace app
