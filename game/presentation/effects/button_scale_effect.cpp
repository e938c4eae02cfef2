/*
 * Moves an object's scale towards a larger size while it is hovered and not selected, and towards
 * normal size otherwise. Pointer events and clicks set the flags; Update takes the focus from the
 * button and then moves the scale.
 */
#include "game/presentation/effects/button_scale_effect.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace game {

void ButtonScaleEffect::Awake() {
  if (!button) button = gameObject().GetComponent<engine::Button>();
  if (!rectTransform) rectTransform = gameObject().GetComponent<engine::RectTransform>();
  if (button) Listen(button->onClick, [this] { OnClick(); });
}

bool ButtonScaleEffect::Usable() const {
  return !button || button->Interactable();
}

bool ButtonScaleEffect::OnPointerEnter() {
  if (Usable()) hover = true;
  return false;
}

bool ButtonScaleEffect::OnPointerExit() {
  // Cleared even when the button is not usable, so one disabled under the pointer does not stay
  // swollen.
  hover = false;
  return false;
}

void ButtonScaleEffect::OnSelect() {
  if (Usable()) selected = true;
}

void ButtonScaleEffect::OnDeselect() {
  selected = false;
}

void ButtonScaleEffect::OnClick() {
  hover = false;
  selected = false;
}

void ButtonScaleEffect::Update() {
  // The button reports its focus as a state, not as a notification.
  if (button) {
    if (button->Focused() && !selected) OnSelect();
    if (!button->Focused() && selected) OnDeselect();
  }
  const engine::Vec2 target = hover && !selected ? scale : engine::Vec2{1, 1};
  const float k = std::clamp(t, 0.0f, 1.0f);
  const engine::Vec2 current = gameObject().LocalScale();
  // Covers the fraction k of the remaining gap: with k at 0.2, a scale of 1 goes to 1.05 and then
  // 1.09.
  gameObject().SetLocalScale(current + (target - current) * k);
  t += 0.01f * engine().time().unscaledDeltaTime;
  if (t > 1) t -= 1;
}

}  // namespace game
