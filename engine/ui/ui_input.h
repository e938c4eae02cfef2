#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/input/input_event.h"
#include "engine/math/vec.h"

namespace engine {

class Input;
class UiSystem;

// Feeds the interface from the input service once per frame, after the layout: the mouse and
// the first finger as the pointer (moves, presses and releases in the order they happened, so
// a click shorter than a frame still counts; the wheel), and the actions "Navigate", "Submit"
// and "Cancel" as focus moves for gamepads and keys. A held direction repeats after a pause.
// The gamepad's own pointer works the interface as a mouse does while nothing holds the focus
// (in play); with an element focused, the pad's buttons are for it.
class UiInput {
 public:
  static constexpr float kRepeatDelay = 0.4f;
  static constexpr float kRepeatInterval = 0.12f;
  static constexpr float kDeadZone = 0.5f;
  // The control scheme of the gamepads, whose pointer this routes.
  static constexpr const char* kPadScheme = "GamePad";

  explicit UiInput(Input& input);

  void Route(UiSystem& ui, float realSeconds);

 private:
  void RouteNavigation(UiSystem& ui, float realSeconds);
  void RouteVirtualMouse(UiSystem& ui);

  Input* input_;
  Subscription subscription_;
  std::vector<InputEvent> pending_;
  int touchFinger_ = -1;
  Vec2 heldDirection_;
  float repeatIn_ = 0;
  Vec2 virtualPosition_{-1, -1};
  bool virtualLeft_ = false;
  bool virtualPressRouted_ = false;
};

}  // namespace engine
