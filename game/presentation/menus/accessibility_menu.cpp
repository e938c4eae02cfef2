/*
 * Connects the menu's buttons and slider to the stored comfort settings. It keeps no copies: each
 * toggle reads the stored value, writes its opposite and redraws the labels through ShowStates,
 * while the slider stores its value directly.
 */
#include "game/presentation/menus/accessibility_menu.h"

#include "engine/engine.h"
#include "engine/ui/selectable.h"
#include "game/core/utils.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/menus/accessibility.h"

namespace game {

void AccessibilityMenu::SetUp() {
  GUIPanel::SetUp();
  if (textSizeSlider) {
    textSizeSlider->minValue = Accessibility::kMinTextSize;
    textSizeSlider->maxValue = Accessibility::kMaxTextSize;
    // Set without notifying, so filling in the stored size does not count as a change by the
    // player.
    textSizeSlider->SetValueWithoutNotify(Accessibility::TextSize(engine()));
    // The member holds the subscription because the callback uses this menu.
    textSizeSubscription_ = textSizeSlider->onValueChanged.Subscribe(
        [this](float value) { Accessibility::ChooseTextSize(engine(), value); });
  }
  ShowStates();
}

void AccessibilityMenu::ToggleReduceMotion() {
  Accessibility::SetReduceMotion(engine(), !Accessibility::ReduceMotion(engine()));
  ShowStates();
}

void AccessibilityMenu::TogglePauseOnFocusLoss() {
  Accessibility::SetPauseOnFocusLoss(engine(), !Accessibility::PauseOnFocusLoss(engine()));
  ShowStates();
}

void AccessibilityMenu::ShowStates() {
  const auto& strings = engine().strings();
  auto show = [&](TextWobbleEffect* label, const char* key, bool on) {
    // Either label may be absent; a present one reads as the setting's name, a colon and its
    // state.
    if (label)
      label->SetLabelText(Utils::GetLocalizedString(strings, key) + ": " +
                          Utils::GetLocalizedString(strings, on ? "setting_on" : "setting_off"));
  };
  show(reduceMotionLabel, "reduce_motion", Accessibility::ReduceMotion(engine()));
  show(pauseLabel, "pause_on_focus_loss", Accessibility::PauseOnFocusLoss(engine()));
}

}  // namespace game
