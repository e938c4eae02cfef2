/*
 * Lists the bound key and pad control of each row and lets the player replace them. WaitForControl
 * picks a row and scheme, and the next suitable press in OnInput rebinds, stores and redraws. A
 * non-empty `waitingScheme_` is what marks the menu as waiting, so each way out of waiting clears
 * it.
 */
#include "game/presentation/menus/controls_menu.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "game/core/utils.h"
#include "game/interaction/binding_editor.h"
#include "game/interaction/binding_names.h"
#include "game/presentation/effects/text_wobble_effect.h"

namespace game {

namespace {

constexpr const char* kNone = "-";

}  // namespace

void ControlsMenu::Awake() {
  GUIPanel::Awake();
  const auto& settings = engine().settings().Path();
  // Bindings are kept beside the settings file; without a settings path, `bindingsFile` stays as
  // it was.
  if (!settings.empty()) bindingsFile = (settings.parent_path() / "input_bindings.json").string();
  inputSubscription_ = engine().input().onEvent.Subscribe(
      [this](const engine::InputEvent& event, const engine::InputDevice& device) {
        OnInput(event, device);
      });
}

void ControlsMenu::SetUp() {
  GUIPanel::SetUp();
  Refresh();
}

void ControlsMenu::CloseMenu() {
  // Input is subscribed to in Awake, not on opening, so a wait left behind could let a later press
  // rebind the row.
  waitingScheme_.clear();
  SetStatus("");
  GUIPanel::CloseMenu();
}

void ControlsMenu::Refresh() {
  const engine::ActionMap& actions = engine().input().actions();
  for (const Row& row : rows) {
    const std::string key = BindingNames::BoundControl(actions, row.action, "KeyboardMouse");
    const std::string pad = BindingNames::BoundControl(actions, row.action, "GamePad");
    if (row.keyLabel) row.keyLabel->SetLabelText(key.empty() ? kNone : key);
    if (row.padLabel) row.padLabel->SetLabelText(pad.empty() ? kNone : pad);
  }
}

void ControlsMenu::WaitForControl(size_t row, const std::string& scheme) {
  if (row >= rows.size()) return;
  waitingRow_ = row;
  waitingScheme_ = scheme;
  SetStatus(Utils::GetLocalizedString(
      engine().strings(), scheme == "GamePad" ? "controls_press_button" : "controls_press_key"));
}

void ControlsMenu::OnInput(const engine::InputEvent& event, const engine::InputDevice& device) {
  // Values under one half, such as a release at 0, do not count as a press.
  if (!Waiting() || event.type != engine::InputEventType::Control || event.value < 0.5f) return;
  const bool pad = waitingScheme_ == "GamePad";
  // The scheme is spelled "GamePad" but the device class "Gamepad", and both comparisons are
  // exact. A press on another device leaves the wait running.
  if (device.className != (pad ? "Gamepad" : "Keyboard")) return;
  // Sticks and triggers move; only buttons and keys are bound here.
  if (pad && (event.control.ends_with("X") || event.control.ends_with("Y") ||
              event.control.ends_with("Trigger")))
    return;
  // Copied before clearing, as Rebind still needs it.
  const std::string scheme = waitingScheme_;
  waitingScheme_.clear();
  // Escape (the pad's East) leaves the row as it was.
  if (event.control == (pad ? "East" : "Escape")) {
    SetStatus("");
    return;
  }
  auto& actions = engine().input().actions();
  const std::string action = rows[waitingRow_].action;
  // The control is given as device class, slash and name, such as "Keyboard/" and the key. A
  // non-empty result names the action that swapped controls, which the status then reports.
  const std::string swapped =
      BindingEditor::Rebind(actions, action, scheme, device.className + "/" + event.control);
  BindingEditor::Store(actions, bindingsFile);
  // Redraws all rows, since a swap changes a second one.
  Refresh();
  if (swapped.empty()) {
    SetStatus("");
    return;
  }
  const auto& strings = engine().strings();
  SetStatus(Utils::GetLocalizedString(strings, "controls_swapped") + " " +
            Utils::GetLocalizedString(strings, BindingNames::ActionKey(swapped)));
}

void ControlsMenu::RestoreDefaults() {
  // Ends any wait first, so the next press does not alter the restored bindings.
  waitingScheme_.clear();
  BindingEditor::RestoreDefaults(engine().input().actions(), bindingsFile);
  Refresh();
  SetStatus("");
}

void ControlsMenu::SetStatus(const std::string& text) {
  if (status) status->SetLabelText(text);
}

}  // namespace game
