#pragma once

#include <string>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

class InputAction;

enum class ActionType { Button, Value, Vector2 };
enum class ActionPhase { Started, Performed, Canceled };

// Where an action's value comes from: one control ("Keyboard/Space", "Gamepad/LeftStick",
// "Mouse/Scroll") or four keys making a direction. `scale` multiplies the value.
struct ActionBinding {
  std::string path;
  std::string up, down, left, right;
  float scale = 1;
  bool IsComposite() const { return path.empty(); }
  static ActionBinding Path(std::string path, float scale = 1) {
    ActionBinding binding;
    binding.path = std::move(path);
    binding.scale = scale;
    return binding;
  }
  static ActionBinding Directions(std::string up, std::string down, std::string left,
                                  std::string right, float scale = 1) {
    ActionBinding binding;
    binding.up = std::move(up);
    binding.down = std::move(down);
    binding.left = std::move(left);
    binding.right = std::move(right);
    binding.scale = scale;
    return binding;
  }
  friend bool operator==(const ActionBinding&, const ActionBinding&) = default;
};

// One change of an action: a button went down (Started then Performed) or up (Canceled), a
// value moved (Performed) or went back to rest (Canceled).
struct ActionEvent {
  const InputAction* action = nullptr;
  ActionPhase phase = ActionPhase::Performed;
  Vec2 value;
  int device = 0;  // the device whose control moved it
};

// A named action: its type, the bindings of each control scheme, and its state this frame.
class InputAction {
 public:
  InputAction(std::string name, ActionType type) : name_(std::move(name)), type_(type) {}

  const std::string& Name() const { return name_; }
  ActionType Type() const { return type_; }

  bool IsPressed() const { return pressed_; }
  bool WasPressedThisFrame() const { return pressedFrame_ == frame_ && pressedFrame_ >= 0; }
  bool WasReleasedThisFrame() const { return releasedFrame_ == frame_ && releasedFrame_ >= 0; }
  float ReadValue() const { return type_ == ActionType::Vector2 ? value_.Length() : value_.x; }
  Vec2 ReadVector2() const { return value_; }

  struct SchemeBindings {
    std::string scheme;
    std::vector<ActionBinding> bindings;
  };

 private:
  friend class ActionMap;
  std::string name_;
  ActionType type_;
  std::vector<SchemeBindings> authored_;
  std::vector<SchemeBindings> overrides_;
  Vec2 value_;
  bool pressed_ = false;
  long frame_ = 0;
  long pressedFrame_ = -1;
  long releasedFrame_ = -1;
};

}  // namespace engine
