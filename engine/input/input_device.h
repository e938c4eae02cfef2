#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

// A keyboard, mouse, gamepad or touch screen, and the current value of each of its controls.
// Devices are kept after they are unplugged (not connected), so references stay valid.
struct InputDevice {
  int id = 0;
  std::string className;  // "Keyboard", "Mouse", "Gamepad", "Touchscreen"
  std::string name;
  bool connected = true;
  std::map<std::string, float, std::less<>> controls;

  float Value(std::string_view control) const {
    auto it = controls.find(control);
    return it == controls.end() ? 0.0f : it->second;
  }
};

}  // namespace engine
