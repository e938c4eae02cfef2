#include "game/presentation/menus/notice_menu.h"

#include "engine/scene/game_object.h"
#include "game/presentation/effects/text_wobble_effect.h"

namespace game {

void NoticeMenu::Awake() {
  GUIPanel::Awake();
  if (!title) {
    if (auto* object = gameObject().Find("MenuPanel/Title"))
      title = object->GetComponent<TextWobbleEffect>();
  }
  if (!body) {
    if (auto* object = gameObject().Find("MenuPanel/Body/Label"))
      body = object->GetComponent<TextWobbleEffect>();
  }
}

void NoticeMenu::Tell(const std::string& heading, const std::string& text,
                      std::function<void()> then) {
  if (title) title->SetLabelText(heading);
  if (body) body->SetLabelText(text);
  then_ = std::move(then);
  OpenMenu();
}

void NoticeMenu::Continue() {
  if (!show) return;
  CloseMenu();
  if (auto then = std::exchange(then_, nullptr)) then();
}

}  // namespace game
