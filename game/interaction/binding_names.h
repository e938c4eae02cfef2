#pragma once

#include <string>
#include <string_view>

namespace engine {
class ActionMap;
}

namespace game {

// The name a player reads for the control bound to an action: "4", "Space", "LB" on a pad.
class BindingNames {
 public:
  // The first plain binding of the action in the scheme, shown short; empty when none.
  static std::string BoundControl(const engine::ActionMap& actions, std::string_view action,
                                  std::string_view scheme);
  // "Keyboard/4" -> "4", "Gamepad/RightShoulder" -> "RB".
  static std::string ShortName(std::string_view path);
  // The number action ("Tool1" ... "Tool7") that selects a tool, empty for a tool without one.
  static std::string ToolAction(std::string_view toolName);
  // The localisation key of an action's name: the tool's name for "Tool1" ... "Tool7", else
  // "action_" and the name in lower case.
  static std::string ActionKey(std::string_view action);
};

}  // namespace game
