/*
 * Runs one pick-up line from Show to Hide: it eases upwards while its text and icon fade, then
 * goes back to its controller's pool. Awake keeps the colour and resting place the line starts
 * with, and Show puts both back. Lines are reused, so anything Update changes must also be reset
 * in Show.
 */
#include "game/presentation/labels/pick_up_label.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/content/item_data.h"
#include "game/core/utils.h"
#include "game/presentation/labels/pick_up_labels_controller.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/menus/ui_format.h"

namespace game {

void PickUpLabel::Awake() {
  rectTransform = gameObject().GetComponent<engine::RectTransform>();
  if (auto* label = gameObject().Find("Label")) labelText = label->GetComponent<engine::Text>();
  if (auto* icon = gameObject().Find("Icon")) iconImage = icon->GetComponent<engine::Image>();
  if (rectTransform) startPosition = rectTransform->anchoredPosition;
  if (labelText) startLabelColor = labelText->color;
  endLabelColor = startLabelColor;
  endLabelColor.a = 0;
}

void PickUpLabel::Show(const ItemData& item, int amount, int totalAmount) {
  if (labelText) {
    labelText->color = startLabelColor;
    const std::string text =
        UiFormat::Format("{0} {1} ({2})", {Utils::GetLocalizedString(engine().strings(), item.id),
                                           std::to_string(amount), std::to_string(totalAmount)});
    if (auto* effect = labelText->gameObject().GetComponent<TextWobbleEffect>()) {
      effect->SetLabelText(text);
    } else {
      labelText->SetText(text);
    }
  }
  if (iconImage) {
    iconImage->color = startLabelColor;
    iconImage->sprite = item.guiSprite;
  }
  if (rectTransform) rectTransform->anchoredPosition = startPosition;
  fadeTime = 0;
  show = true;
}

void PickUpLabel::Update() {
  if (!show) return;
  const float dt = engine().time().deltaTime;
  // At a third of game time, with the default curve and an opaque start, fading begins after 1.5 s
  // and alpha reaches 0.1 at fadeTime 0.86, about 2.6 s.
  fadeTime += dt / 3;
  // The clamp is needed because the default curve is negative before 0.5 and passes 1 after 0.9.
  const float fraction = std::clamp(colorFade ? colorFade(fadeTime) : 1.0f, 0.0f, 1.0f);
  const engine::Color color = engine::Color::Lerp(startLabelColor, endLabelColor, fraction);
  if (labelText) labelText->color = color;
  if (iconImage) iconImage->color = color;
  if (rectTransform) {
    // Upwards: the interface's y grows downwards.
    const engine::Vec2 target = startPosition + engine::Vec2{0, -50};
    const engine::Vec2 p = rectTransform->anchoredPosition;
    // Covers a share of the remaining distance, so the rise slows down; the cap stops a frame
    // longer than a second from overshooting.
    rectTransform->anchoredPosition = p + (target - p) * std::min(1.0f, dt);
  }
  if (color.a <= 0.1f) Hide();
}

void PickUpLabel::Hide() {
  show = false;
  if (pickUpLabelsController) pickUpLabelsController->LabelDeactivate(this);
  gameObject().SetActive(false);
}

}  // namespace game
