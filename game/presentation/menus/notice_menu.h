#pragma once

#include <functional>
#include <string>

#include "game/presentation/menus/gui_panel.h"

namespace game {

class TextWobbleEffect;

// A message with one button: what happened to a damaged save, and then on.
class NoticeMenu : public GUIPanel {
 public:
  TextWobbleEffect* title = nullptr;
  TextWobbleEffect* body = nullptr;

  // Opens with the texts; `then` runs once when the player goes on.
  void Tell(const std::string& heading, const std::string& text, std::function<void()> then);
  void Continue();

 protected:
  void Awake() override;

 private:
  std::function<void()> then_;
};

}  // namespace game
