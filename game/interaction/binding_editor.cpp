/*
 * Gives an action a new control by swapping, so that another rebindable action does not keep the
 * same one. Rebind first rewrites the actions that hold the wanted control, then the requested
 * action itself. No state is kept here: changes live in the ActionMap as overrides, and Rebind
 * does not save them, so its caller has to follow it with Store.
 */
#include "game/interaction/binding_editor.h"

#include "engine/input/action_map.h"

namespace game {

namespace {

// The first control of an action in a scheme that is not a direction made of four.
std::string PlainControl(const engine::ActionMap& actions, std::string_view action,
                         std::string_view scheme) {
  for (const auto& binding : actions.Bindings(action, scheme)) {
    if (!binding.IsComposite()) return binding.path;
  }
  return {};
}

bool Holds(const engine::ActionMap& actions, std::string_view action, std::string_view scheme,
           const std::string& path) {
  for (const auto& binding : actions.Bindings(action, scheme)) {
    if (!binding.IsComposite() && binding.path == path) return true;
  }
  return false;
}

}  // namespace

const std::vector<std::string>& BindingEditor::Rebindable() {
  static const std::vector<std::string> actions = {
      "Menu",  "StatsMenu", "NextTool", "PreviousTool", "MoveFast", "Tool1",     "Tool2",
      "Tool3", "Tool4",     "Tool5",    "Tool6",        "Tool7",    "FrameRate", "Screenshot"};
  return actions;
}

std::string BindingEditor::Rebind(engine::ActionMap& actions, std::string_view action,
                                  std::string_view scheme, const std::string& path) {
  // Read before any override is set, because the action that loses `path` receives this control.
  const std::string old = PlainControl(actions, action, scheme);
  if (old == path) return {};
  std::string swapped;
  for (const std::string& other : Rebindable()) {
    // With NextTool on E and Tool1 on 1, binding NextTool to 1 gives Tool1 the E and returns
    // "Tool1".
    if (other == action || !Holds(actions, other, scheme, path)) continue;
    std::vector<engine::ActionBinding> kept;
    for (const auto& binding : actions.Bindings(other, scheme)) {
      if (binding.IsComposite() || binding.path != path) kept.push_back(binding);
    }
    // Placed first, so PlainControl finds it next time. Without an old control the other action
    // simply loses `path`.
    if (!old.empty()) kept.insert(kept.begin(), engine::ActionBinding::Path(old));
    actions.SetOverride(other, scheme, kept);
    swapped = other;
  }
  actions.SetOverride(action, scheme, {engine::ActionBinding::Path(path)});
  return swapped;
}

void BindingEditor::RestoreDefaults(engine::ActionMap& actions, const std::string& file) {
  // Cleared before Store, which saves the overrides as they stand at that moment.
  actions.ClearOverrides();
  Store(actions, file);
}

bool BindingEditor::Store(const engine::ActionMap& actions, const std::string& file) {
  return file.empty() || actions.SaveOverrides(file);
}

}  // namespace game
