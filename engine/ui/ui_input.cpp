/*
 * Collects pointer events as they arrive and replays them to the UI system once per Route call,
 * followed by the pad's pointer, navigation and the submit and cancel actions. State kept between
 * calls tells a new press or direction from a held one. Since navigation runs before submit, a
 * submit in the same frame acts on the newly focused element.
 */
#include "engine/ui/ui_input.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// The stick or keys as one of four directions (y down, as the interface counts), or none.
Vec2 Direction(Vec2 value) {
  const float ax = std::fabs(value.x);
  const float ay = std::fabs(value.y);
  // The larger axis alone decides: (0.6, 0.4) becomes right, while (0.4, 0.4) is below the dead
  // zone and gives none.
  if (std::max(ax, ay) < UiInput::kDeadZone) return {};
  // Actions read up as positive; the interface's y grows downwards.
  if (ax >= ay) return {value.x > 0 ? 1.0f : -1.0f, 0};
  return {0, value.y > 0 ? -1.0f : 1.0f};
}

bool Pressed(const Input& input, const char* action) {
  const InputAction* found = input.actions().Find(action);
  return found && found->WasPressedThisFrame();
}

bool PointerEvent(const InputEvent& event, const InputDevice& device) {
  switch (event.type) {
    case InputEventType::PointerMove:
    case InputEventType::Scroll:
      return device.className == "Mouse";
    case InputEventType::Control:
      // Of the mouse's controls, only the left button gets through.
      return device.className == "Mouse" && event.control == "Left";
    case InputEventType::TouchDown:
    case InputEventType::TouchMove:
    case InputEventType::TouchUp:
      return true;
    default:
      return false;
  }
}

}  // namespace

UiInput::UiInput(Input& input) : input_(&input) {
  // The callback captures this object's address, so the object must stay in place while
  // subscribed.
  subscription_ =
      input.onEvent.Subscribe([this](const InputEvent& event, const InputDevice& device) {
        if (PointerEvent(event, device)) pending_.push_back(event);
      });
}

void UiInput::Route(UiSystem& ui, float realSeconds) {
  std::vector<InputEvent> events;
  // Swapping empties the queue first, so an event that arrives during routing waits for the next
  // call instead of changing the list being walked.
  events.swap(pending_);
  for (const InputEvent& event : events) {
    switch (event.type) {
      case InputEventType::PointerMove:
        ui.PointerMove(event.position);
        break;
      case InputEventType::Scroll:
        ui.Scroll(event.delta.y);
        break;
      case InputEventType::Control:
        if (event.value > 0.5f) {
          ui.PointerDown(input_->MousePosition());
        } else {
          ui.PointerUp(input_->MousePosition());
        }
        break;
      // One finger is the pointer; a second one (a pinch) is the world's.
      case InputEventType::TouchDown:
        // The first finger owns the pointer until it lifts; touches by others are ignored
        // meanwhile.
        if (touchFinger_ < 0) {
          touchFinger_ = event.finger;
          ui.PointerDown(event.position);
        }
        break;
      case InputEventType::TouchMove:
        if (event.finger == touchFinger_) ui.PointerMove(event.position);
        break;
      case InputEventType::TouchUp:
        if (event.finger == touchFinger_) {
          ui.PointerUp(event.position);
          touchFinger_ = -1;
        }
        break;
      default:
        break;
    }
  }
  RouteVirtualMouse(ui);
  RouteNavigation(ui, realSeconds);
  if (Pressed(*input_, "Submit")) ui.Submit();
  if (Pressed(*input_, "Cancel")) ui.Cancel();
}

void UiInput::RouteVirtualMouse(UiSystem& ui) {
  const VirtualMouse& mouse = input_->virtualMouse();
  const Vec2 at = mouse.Position();
  // Only while the pad is in use: the game parks its pointer when a game starts, and a mouse
  // resting elsewhere must keep the interface's pointer where it is.
  const bool padInUse = input_->actions().ControlScheme() == kPadScheme;
  if (padInUse && !(at == virtualPosition_)) ui.PointerMove(at);
  // The position is recorded even while the pad is idle, so switching to the pad does not count
  // old movement as a move.
  virtualPosition_ = at;
  const bool left = padInUse && mouse.LeftButton();
  if (left && !virtualLeft_ && !ui.Selected()) {
    ui.PointerDown(at);
    virtualPressRouted_ = true;
  } else if (!left && virtualLeft_ && virtualPressRouted_) {
    // The release depends on whether the press was routed, not on the current focus. A press that
    // opens a panel and selects something in it still gets its release, as does one cut short by a
    // change of control scheme.
    ui.PointerUp(at);
    virtualPressRouted_ = false;
  }
  virtualLeft_ = left;
}

void UiInput::RouteNavigation(UiSystem& ui, float realSeconds) {
  const InputAction* navigate = input_->actions().Find("Navigate");
  const Vec2 direction = navigate ? Direction(navigate->ReadVector2()) : Vec2{};
  if (direction == Vec2{}) {
    // Letting go clears the held direction, so pushing the same way again moves at once.
    heldDirection_ = {};
    return;
  }
  if (!(direction == heldDirection_)) {
    heldDirection_ = direction;
    repeatIn_ = kRepeatDelay;
    ui.Navigate(direction);
    return;
  }
  repeatIn_ -= realSeconds;
  if (repeatIn_ <= 0) {
    // Adding keeps the overshoot: a timer at -0.02 restarts at 0.10, not 0.12, so the average rate
    // holds. At most one repeat is sent per call.
    repeatIn_ += kRepeatInterval;
    ui.Navigate(direction);
  }
}

}  // namespace engine
