#pragma once

#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/input/action_map.h"
#include "engine/input/input_device.h"
#include "engine/input/input_event.h"
#include "engine/input/virtual_mouse.h"
#include "engine/math/vec.h"

namespace engine {

class Log;

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct TouchPoint {
  int finger = 0;
  Vec2 position;
  Vec2 startPosition;
  TouchPhase phase = TouchPhase::Began;
};

// The input service. Devices report through Queue (the backend from SDL, tests and the script
// mode by hand); at the start of each frame the queue is applied in order: device state,
// pointer and touches, the raw-event notification, then the actions.
//
// Control names: keys by name ("A", "Space", "Escape", "LeftShift", "Up", "F11", "1"); mouse
// "Left", "Right", "Middle", and the wheel as "Scroll" (a Vector2 path) or "ScrollY"; gamepad
// buttons "South", "East", "West", "North", "LeftShoulder", "RightShoulder", "Start", "Select",
// "LeftStickPress", "RightStickPress", "DPadUp"/"Down"/"Left"/"Right", axes "LeftStickX",
// "LeftStickY", "RightStickX", "RightStickY", "LeftTrigger", "RightTrigger", and the paths
// "LeftStick", "RightStick", "DPad" read as Vector2; touch screens "Press".
class Input {
 public:
  static constexpr float kStickDeadZone = 0.15f;

  explicit Input(Log& log);
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  void Queue(InputEvent event);
  // Called by the engine at the start of every frame.
  void BeginFrame(float realSeconds);
  long Frame() const { return frame_; }

  const InputDevice* Device(int id) const;
  // The first connected device of a class, or none.
  const InputDevice* FirstOfClass(std::string_view className) const;
  const std::vector<std::unique_ptr<InputDevice>>& Devices() const { return devices_; }
  // The device that last did something on purpose (a press, a move past the dead zone).
  const InputDevice* LastUsedDevice() const { return Device(lastUsed_); }

  Vec2 MousePosition() const { return mouse_; }
  const std::vector<TouchPoint>& Touches() const { return touches_; }
  int TouchCount() const;  // fingers down now (an ended touch is still listed for its frame)
  VirtualMouse& virtualMouse() { return virtualMouse_; }
  ActionMap& actions() { return actions_; }
  const ActionMap& actions() const { return actions_; }

  // Every event with the device that sent it, after the device's state took it in.
  Event<const InputEvent&, const InputDevice&> onEvent;
  Event<const InputDevice&> onDeviceAdded;
  Event<const InputDevice&> onDeviceRemoved;
  Event<const InputDevice&> onLastUsedDeviceChange;

  // The value a binding reads now, as a Vector2 (single values in x); `device` gets the one
  // that gave it. With `paired`, devices of the paired one's class other than it are ignored.
  Vec2 ReadBinding(const ActionBinding& binding, const InputDevice* paired, int* device) const;
  // The screen size the virtual mouse stays inside.
  void SetScreenSize(float width, float height) { virtualMouse_.SetBounds(width, height); }

 private:
  InputDevice* MutableDevice(int id);
  void Apply(const InputEvent& event);
  float ReadPath(std::string_view path, const InputDevice* paired, int* device) const;
  Vec2 ReadVectorPath(std::string_view path, const InputDevice* paired, int* device) const;
  void MarkUsed(const InputDevice& device);
  void ReleaseAll(InputDevice& device);

  std::deque<InputEvent> queue_;
  std::vector<std::unique_ptr<InputDevice>> devices_;
  int lastUsed_ = 0;
  Vec2 mouse_;
  std::vector<TouchPoint> touches_;
  VirtualMouse virtualMouse_;
  ActionMap actions_;
  long frame_ = 0;
  double now_ = 0;
};

}  // namespace engine
