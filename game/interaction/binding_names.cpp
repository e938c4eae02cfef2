/*
 * Turns control paths and action names into short labels and localisation keys by looking them up
 * in two constant tables. BoundControl picks a binding from the ActionMap and passes its path to
 * ShortName, while ToolAction and ActionKey read the tool table in opposite directions. Nothing is
 * stored between calls, and a name without an entry falls back to a plain result.
 */
#include "game/interaction/binding_names.h"

#include <cctype>
#include <utility>

#include "engine/input/action_map.h"

namespace game {

namespace {

// Whole names are compared, so a pad control without a row here is shown under its own name.
constexpr std::pair<std::string_view, std::string_view> kPadNames[] = {{"RightShoulder", "RB"},
                                                                       {"LeftShoulder", "LB"},
                                                                       {"RightTrigger", "RT"},
                                                                       {"LeftTrigger", "LT"},
                                                                       {"South", "A"},
                                                                       {"East", "B"},
                                                                       {"West", "X"},
                                                                       {"North", "Y"},
                                                                       {"LeftStickPress", "L3"},
                                                                       {"RightStickPress", "R3"},
                                                                       {"DPadUp", "Up"},
                                                                       {"DPadDown", "Down"},
                                                                       {"DPadLeft", "Left"},
                                                                       {"DPadRight", "Right"},
                                                                       {"Start", "Start"},
                                                                       {"Select", "Select"}};

// The number keys as the cursor controller reads them: 1 (and 8, 9) Hand, 2 Cloud, 3 Sun, ...
constexpr std::pair<std::string_view, std::string_view> kToolActions[] = {
    {"Hand", "Tool1"},   {"Cloud", "Tool2"}, {"Sun", "Tool3"},   {"Shovel", "Tool4"},
    {"Hammer", "Tool5"}, {"Net", "Tool6"},   {"Remove", "Tool7"}};

}  // namespace

std::string BindingNames::ShortName(std::string_view path) {
  const size_t slash = path.find('/');
  const std::string_view device = slash == std::string_view::npos ? "" : path.substr(0, slash);
  // The first slash alone splits the path. Without one, the whole text is the control and the
  // device is empty, so neither special case below applies.
  const std::string_view control = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (device == "Gamepad") {
    for (const auto& [name, shown] : kPadNames) {
      if (control == name) return std::string(shown);
    }
  }
  // The device matters: "Mouse/Left" becomes "Click", while "Keyboard/Left" stays "Left".
  if (device == "Mouse" && control == "Left") return "Click";
  return std::string(control);
}

std::string BindingNames::BoundControl(const engine::ActionMap& actions, std::string_view action,
                                       std::string_view scheme) {
  // Composites are skipped because they have no single control to show; an action made only of
  // them gives an empty name.
  for (const auto& binding : actions.Bindings(action, scheme)) {
    if (!binding.IsComposite()) return ShortName(binding.path);
  }
  return {};
}

std::string BindingNames::ToolAction(std::string_view toolName) {
  // The match is exact, including case: "Shovel" gives "Tool4", "shovel" gives nothing.
  for (const auto& [tool, action] : kToolActions) {
    if (toolName == tool) return std::string(action);
  }
  return {};
}

std::string BindingNames::ActionKey(std::string_view action) {
  // Reads the table from action to tool: "Tool4" finds "Shovel" and returns "shovel".
  for (const auto& [tool, number] : kToolActions) {
    if (action == number) {
      std::string key(tool);
      for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return key;
    }
  }
  // Other names are not checked against the bindings: "MoveFast" gives "action_movefast". The cast
  // to unsigned char is needed because tolower is undefined for negative values other than EOF.
  std::string key = "action_";
  for (char c : action)
    key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

}  // namespace game
