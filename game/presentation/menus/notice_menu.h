#pragma once

#include <functional>
#include <string>

#include "game/presentation/menus/gui_panel.h"

namespace engine {
class Button;
}

namespace game {

class TextWobbleEffect;

// A message with one button: what happened to a damaged save, and then on. Asked as a question
// it has a second button beside the first, for the answer that loses something.
class NoticeMenu : public GUIPanel {
 public:
  TextWobbleEffect* title = nullptr;
  TextWobbleEffect* body = nullptr;
  engine::Button* continueButton = nullptr;
  engine::Button* otherButton = nullptr;  // hidden unless asking

  // Opens with the texts; `then` runs once when the player goes on.
  void Tell(const std::string& heading, const std::string& text, std::function<void()> then);
  // Opens with the texts and both buttons: `then` runs on the first (the safe answer, where a
  // pad lands), `other` on the second.
  void Ask(const std::string& heading, const std::string& text, std::function<void()> then,
           std::function<void()> other, const std::string& thenKey = "continue",
           const std::string& otherKey = "leave_anyway");
  void Continue();
  void Other();

 protected:
  void Awake() override;

 private:
  void Open(const std::string& heading, const std::string& text, bool asking);
  static void Relabel(engine::Button* button, const std::string& key);

  std::function<void()> then_;
  std::function<void()> other_;
};

}  // namespace game
