/*
 * Keeps a row of tool buttons laid out, ringed and labelled with their keys. Awake subscribes to
 * tool and device changes, and Start applies the state of the moment, which no event has told yet.
 * From then on events move the ring and switch the key display, while Update polls for buttons
 * shown or hidden and for rebound keys.
 */
#include "game/presentation/hud/tool_bar.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/utils.h"
#include "game/interaction/binding_names.h"
#include "game/interaction/cursor_controller.h"
#include "game/interaction/input_device_controller.h"
#include "game/interaction/my_cursor.h"
#include "game/interaction/touch_device.h"
#include "game/presentation/labels/tool_tip.h"

namespace game {

void ToolBar::Awake() {
  auto* controller = scene().Find("GameController");
  if (!controller) return;
  cursorController_ = controller->GetComponent<CursorController>();
  if (cursorController_)
    Listen(cursorController_->onCursorChange, [this](MyCursor& tool) { MarkChosen(&tool); });
  if (auto* devices = controller->GetComponent<InputDeviceController>()) {
    device_ = devices->inputDevice;
    Listen(devices->onInputDeviceChange,
           [this](PlayerInputDevice device, const engine::InputDevice*) { ShowKeysFor(device); });
  }
}

void ToolBar::Start() {
  if (cursorController_) MarkChosen(cursorController_->GetCurrentCursor());
  ShowKeysFor(device_);
  Layout();
}

void ToolBar::Update() {
  int shown = 0;
  for (const Slot& slot : slots)
    shown += slot.button && slot.button->ActiveSelf() ? 1 : 0;
  // Only the number of shown buttons is compared, so swapping one for another in the same frame
  // brings no new layout.
  if (shown != shownCount_) Layout();
  // A key rebound in the options is named here from the next frame on.
  RefreshKeys();
}

void ToolBar::Layout() {
  std::vector<engine::RectTransform*> shown;
  for (const Slot& slot : slots) {
    if (slot.button && slot.button->ActiveSelf())
      shown.push_back(slot.button->GetComponent<engine::RectTransform>());
  }
  shownCount_ = static_cast<int>(shown.size());
  // Three buttons of 60 with gaps of 6 make 192, so their centres fall at -66, 0 and 66.
  const float width = shownCount_ * buttonSize + std::max(0, shownCount_ - 1) * gap;
  float x = -width * 0.5f + buttonSize * 0.5f;
  for (engine::RectTransform* rect : shown) {
    // A button without a rect still takes its place in the row, so the others keep their spacing.
    if (rect) rect->anchoredPosition.x = x;
    x += buttonSize + gap;
  }
  // For that row of 192 the hints sit at 123 on either side: 96 + 6 + 21.
  const float edge = width * 0.5f + gap + buttonSize * 0.35f;
  if (previousHint) {
    if (auto* rect = previousHint->gameObject().GetComponent<engine::RectTransform>())
      rect->anchoredPosition.x = -edge;
  }
  if (nextHint) {
    if (auto* rect = nextHint->gameObject().GetComponent<engine::RectTransform>())
      rect->anchoredPosition.x = edge;
  }
}

void ToolBar::ShowKeysFor(PlayerInputDevice device) {
  device_ = device;
  RefreshKeys();
}

void ToolBar::RefreshKeys() {
  const engine::ActionMap& actions = engine().input().actions();
  auto set = [](engine::Text* text, const std::string& value) {
    // This runs every frame, so a text is set only when its value differs.
    if (text && text->Value() != value) text->SetText(value);
  };
  // Once a touch was seen the game stays in touch (the device controller says so at the next
  // event): no keys to name from the first frame on.
  const bool touch = TouchDevice::instance && TouchDevice::instance->isTouchDevice;
  const bool keys = device_ == PlayerInputDevice::KeyboardMouse && !touch;
  for (const Slot& slot : slots) {
    if (!slot.tool || !slot.key) continue;
    const std::string action = BindingNames::ToolAction(MyCursor::TypeName(slot.tool->type));
    // A tool without an action gets an empty key, which hides its key text and leaves the tip with
    // the name alone.
    const std::string key = action.empty()
                                ? std::string()
                                : BindingNames::BoundControl(actions, action, "KeyboardMouse");
    set(slot.key, key);
    if (slot.tip) {
      std::string name =
          Utils::GetLocalizedString(engine().strings(), MyCursor::TypeName(slot.tool->type));
      if (!key.empty() && keys) name += " (" + key + ")";
      // The tip is relabelled only when the name changes, as it does after a rebinding or a switch
      // of device.
      if (slot.tip->text != name) slot.tip->SetLabel(name);
    }
    slot.key->gameObject().SetActive(keys && !key.empty());
  }
  set(previousHint, BindingNames::BoundControl(actions, "PreviousTool", "GamePad"));
  set(nextHint, BindingNames::BoundControl(actions, "NextTool", "GamePad"));
}

void ToolBar::MarkChosen(const MyCursor* current) {
  for (const Slot& slot : slots) {
    // With no current tool, each slot that has a tool loses its ring.
    if (slot.chosen) slot.chosen->SetActive(slot.tool == current);
  }
}

}  // namespace game
