/*
 * Turns keyboard events into an edited line of text. Awake subscribes to the input events, OnKey
 * filters them by press, device and focus and then submits, deletes or appends, and each edit ends
 * in Show, which copies the line to the text component if there is one.
 */
#include "engine/ui/input_field.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"

namespace engine {

void InputField::Awake() {
  Listen(engine().input().onEvent,
         [this](const InputEvent& event, const InputDevice& device) { OnKey(event, device); });
}

void InputField::OnDisable() {
  // An object switched off and on again takes no keys until Focus is called anew.
  focused_ = false;
}

bool InputField::IsFocused() const {
  return focused_ && gameObject().ActiveInHierarchy();
}

void InputField::SetText(std::string text) {
  if (text.size() > kMaxLength) text.resize(kMaxLength);
  text_ = std::move(text);
  Show();
}

char InputField::Character(const std::string& key, bool shift) {
  if (key.size() == 1) {
    const char c = key[0];
    // Letter keys are named by their capitals, so "C" without Shift gives 'C' - 'A' + 'a' = 'c'.
    if (c >= 'A' && c <= 'Z') return shift ? c : static_cast<char>(c - 'A' + 'a');
    if (c >= '0' && c <= '9') return c;
    return 0;
  }
  if (key == "Space") return ' ';
  if (key == "Minus") return shift ? '_' : '-';
  if (key == "Period") return '.';
  return 0;
}

void InputField::OnKey(const InputEvent& event, const InputDevice& device) {
  // Values under one half do not count as a press.
  if (event.type != InputEventType::Control || event.value < 0.5f) return;
  if (device.className != "Keyboard" || !IsFocused()) return;
  if (event.control == "Enter") {
    // A copy: the handler may clear the field.
    const std::string line = text_;
    onSubmit.Raise(line);
    return;
  }
  if (event.control == "Backspace") {
    if (!text_.empty()) text_.pop_back();
    Show();
    return;
  }
  const bool shift = device.Value("LeftShift") > 0.5f || device.Value("RightShift") > 0.5f;
  const char c = Character(event.control, shift);
  // A full line ignores further characters, keeping the same limit that SetText enforces by
  // cutting.
  if (c == 0 || text_.size() >= kMaxLength) return;
  text_.push_back(c);
  Show();
}

void InputField::Show() {
  if (textComponent) textComponent->SetText(text_);
}

}  // namespace engine
