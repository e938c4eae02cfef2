/*
 * Takes the platform's pending notice, shows it on the label and counts down to hide it; a newer
 * notice replaces the text and restarts the count.
 */
#include "game/presentation/hud/screen_notice.h"

#include "engine/engine.h"
#include "engine/ui/text.h"

namespace game {

void ScreenNotice::Awake() {
  if (!label) label = gameObject().GetComponent<engine::Text>();
  if (label) label->SetEnabled(false);
}

void ScreenNotice::Update() {
  std::string& notice = engine().platform().notice;
  if (!notice.empty() && label) {
    label->SetText(notice);
    label->SetEnabled(true);
    left_ = showTime;
    // Left in place, the text would restart the countdown every frame.
    notice.clear();
  }
  if (left_ <= 0) return;
  left_ -= engine().time().unscaledDeltaTime;
  if (left_ <= 0 && label) label->SetEnabled(false);
}

}  // namespace game
