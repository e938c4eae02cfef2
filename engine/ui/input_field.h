#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"

namespace engine {

struct InputDevice;
class Text;
struct InputEvent;

// A one-line text field typed on the keyboard: letters (capitals with Shift), digits, space,
// minus and the full stop; Backspace takes the last character back and Enter submits. It
// takes keys only while it has the keyboard focus and its object is active.
class InputField : public Behaviour {
 public:
  static constexpr size_t kMaxLength = 64;

  // Shows the typed line; none keeps it unseen.
  Text* textComponent = nullptr;
  Event<const std::string&> onSubmit;

  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  void Focus() { focused_ = true; }
  void Blur() { focused_ = false; }
  // Whether typing reaches the field now.
  bool IsFocused() const;
  // What a key adds to the line ("A" gives 'a', or 'A' with Shift); 0 for a key that types
  // nothing.
  static char Character(const std::string& key, bool shift);

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void OnKey(const InputEvent& event, const InputDevice& device);
  void Show();
  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
