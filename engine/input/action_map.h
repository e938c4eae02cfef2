#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/input/input_action.h"

namespace engine {

class Input;
class Log;
struct InputDevice;

// The named actions with their bindings per control scheme, read from data/input/actions.json:
//
//   {"schemes": {"KeyboardMouse": ["Keyboard", "Mouse"], "GamePad": ["Gamepad"]},
//    "actions": [{"name": "Move", "type": "Vector2", "bindings": {
//        "KeyboardMouse": [{"up": "Keyboard/W", "down": "Keyboard/S", "left": "Keyboard/A",
//                           "right": "Keyboard/D"}],
//        "GamePad": ["Gamepad/LeftStick"]}}]}
//
// The player's own bindings replace the authored ones of an action and scheme; they live in a
// small file of their own. With a scheme chosen only its bindings count, and with a device
// paired only that device among those of its class; with none chosen every binding counts.
class ActionMap {
 public:
  explicit ActionMap(Log& log);

  // Replaces every action. False (and the old actions kept) when the document is malformed;
  // the log then names where ("FILE:LINE: PATH: what is wrong" from a file).
  bool Load(const nlohmann::json& document);
  bool LoadFile(const std::string& path);

  InputAction* Find(std::string_view name);
  const InputAction* Find(std::string_view name) const;
  const std::vector<std::unique_ptr<InputAction>>& Actions() const { return actions_; }
  std::vector<std::string> SchemeNames() const;

  // An unknown scheme is logged and changes nothing. `device` 0 pairs none.
  bool SwitchControlScheme(std::string_view scheme, int device = 0);
  const std::string& ControlScheme() const { return scheme_; }
  int PairedDevice() const { return paired_; }

  // The bindings in force for an action and scheme: the player's if any, else the authored.
  std::vector<ActionBinding> Bindings(std::string_view action, std::string_view scheme) const;
  bool SetOverride(std::string_view action, std::string_view scheme,
                   std::vector<ActionBinding> bindings);
  void ClearOverrides();
  nlohmann::json OverridesJson() const;
  bool ApplyOverrides(const nlohmann::json& document);
  // A missing file is no error: the player has not changed anything yet.
  bool LoadOverrides(const std::string& path);
  bool SaveOverrides(const std::string& path) const;

  // Every action change, in the order they happen; listeners call "On" + the action's name.
  Event<const ActionEvent&> onAction;

  // Called by Input after each event and at the start of each frame.
  void Evaluate(const Input& input, int causeDevice, long frame);
  // Puts every action back at rest without raising anything (a scene change).
  void ResetStates();

 private:
  struct Scheme {
    std::string name;
    std::vector<std::string> classes;
  };
  // Replaces every action, or sets `path` to the value at fault and `problem` to why.
  bool Read(const nlohmann::json& document, std::string& path, std::string& problem);
  const std::vector<ActionBinding>& ActiveBindings(const InputAction& action,
                                                   const std::string& scheme) const;

  Log* log_;
  std::vector<Scheme> schemes_;
  std::vector<std::unique_ptr<InputAction>> actions_;
  std::string scheme_;
  int paired_ = 0;
};

}  // namespace engine
