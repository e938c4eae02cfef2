#pragma once

#include <string>

#include "engine/math/vec.h"

namespace engine {

enum class InputEventType {
  DeviceAdded,  // `control` holds the class name ("Keyboard", "Mouse", "Gamepad",
                // "Touchscreen"), `text` the product name
  DeviceRemoved,
  Control,      // a key, button or axis took `value` (buttons 0 or 1, sticks -1..1, up positive)
  PointerMove,  // the mouse is at `position` (screen pixels)
  Scroll,       // the wheel turned by `delta` this frame (y positive away from the player)
  TouchDown,    // finger `finger` touched at `position`
  TouchMove,
  TouchUp,
};

// One thing a device did. Real devices (the backend) and synthetic ones (tests, the script
// mode) go in through the same queue, Input::Queue.
struct InputEvent {
  InputEventType type = InputEventType::Control;
  int device = 0;
  std::string control;
  std::string text;
  float value = 0;
  Vec2 position;
  Vec2 delta;
  int finger = 0;

  static InputEvent Added(int device, std::string className, std::string name = {}) {
    InputEvent e = Make(InputEventType::DeviceAdded, device);
    e.control = std::move(className);
    e.text = std::move(name);
    return e;
  }
  static InputEvent Removed(int device) { return Make(InputEventType::DeviceRemoved, device); }
  static InputEvent Button(int device, std::string control, bool down) {
    return Axis(device, std::move(control), down ? 1.0f : 0.0f);
  }
  static InputEvent Axis(int device, std::string control, float value) {
    InputEvent e = Make(InputEventType::Control, device);
    e.control = std::move(control);
    e.value = value;
    return e;
  }
  static InputEvent Pointer(int device, Vec2 position) {
    InputEvent e = Make(InputEventType::PointerMove, device);
    e.position = position;
    return e;
  }
  static InputEvent Wheel(int device, Vec2 delta) {
    InputEvent e = Make(InputEventType::Scroll, device);
    e.delta = delta;
    return e;
  }
  static InputEvent Touch(int device, InputEventType phase, int finger, Vec2 position) {
    InputEvent e = Make(phase, device);
    e.finger = finger;
    e.position = position;
    return e;
  }

 private:
  static InputEvent Make(InputEventType type, int device) {
    InputEvent e;
    e.type = type;
    e.device = device;
    return e;
  }
};

}  // namespace engine
