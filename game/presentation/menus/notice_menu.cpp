/*
 * Shows a message and runs a callback once it is answered. Tell and Ask store the callbacks, then
 * Open fills in the texts, places the buttons and shows the panel. Continue and Other each close
 * the panel, drop the callback not chosen and run the chosen one. Both do nothing while the panel
 * is closed.
 */
#include "game/presentation/menus/notice_menu.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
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
  then_ = std::move(then);
  // Clears what an earlier question may have left, so Other has nothing to run.
  other_ = nullptr;
  Open(heading, text, false);
}

void NoticeMenu::Ask(const std::string& heading, const std::string& text,
                     std::function<void()> then, std::function<void()> other,
                     const std::string& thenKey, const std::string& otherKey) {
  then_ = std::move(then);
  other_ = std::move(other);
  Open(heading, text, true);
  // Only after Open, which sets the first button back to "continue" and would overwrite this
  // label.
  Relabel(continueButton, thenKey);
  Relabel(otherButton, otherKey);
}

void NoticeMenu::Relabel(engine::Button* button, const std::string& key) {
  if (!button) return;
  if (auto* label = button->gameObject().Find("LabelArea/Label")) {
    if (auto* effect = label->GetComponent<TextWobbleEffect>())
      effect->SetLabelTextWithLocalization(key);
  }
}

void NoticeMenu::Open(const std::string& heading, const std::string& text, bool asking) {
  if (title) title->SetLabelText(heading);
  if (body) body->SetLabelText(text);
  // An earlier question may have given this button another label.
  Relabel(continueButton, "continue");
  // One button sits in the middle; two share the row.
  constexpr float kApart = 130;
  if (continueButton) {
    // Asking puts the buttons at -130 and 130. Otherwise the first sits at 0 and the second is
    // hidden.
    if (auto* rect = continueButton->gameObject().GetComponent<engine::RectTransform>())
      rect->anchoredPosition.x = asking ? -kApart : 0;
  }
  if (otherButton) {
    otherButton->gameObject().SetActive(asking);
    if (auto* rect = otherButton->gameObject().GetComponent<engine::RectTransform>())
      rect->anchoredPosition.x = kApart;
  }
  OpenMenu();
}

void NoticeMenu::Continue() {
  if (!show) return;
  // Closing comes before the callback: the callback may open this panel again with a new message,
  // which a later close would shut.
  CloseMenu();
  other_ = nullptr;
  // The member is emptied before the call, so a callback that stores a new one here does not lose
  // it, and the old one cannot run twice.
  if (auto then = std::exchange(then_, nullptr)) then();
}

void NoticeMenu::Other() {
  if (!show || !other_) return;
  CloseMenu();
  then_ = nullptr;
  if (auto other = std::exchange(other_, nullptr)) other();
}

}  // namespace game
