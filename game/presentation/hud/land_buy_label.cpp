/*
 * Fades a panel and its text between a shown and a resting colour. ShowLabel and HideLabel only
 * flip the flag that Update reads; hiding keeps the last text and position.
 */
#include "game/presentation/hud/land_buy_label.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"

namespace game {

void LandBuyLabel::Awake() {
  if (auto* object = gameObject().Find("Panel"))
    panel = object->GetComponent<engine::SpriteRenderer>();
  if (auto* object = gameObject().Find("Panel/Label"))
    label = object->GetComponent<engine::TextRenderer>();
  // A text alpha of zero counts as 1, since the product with the panel's alpha would otherwise
  // stay zero.
  if (label) textAlpha_ = label->color.a > 0 ? label->color.a : 1;
  if (panel) defaultColor = panel->color;
  colorShow = {defaultColor.r, defaultColor.g, defaultColor.b, 1};
  colorHide = defaultColor;
  if (label) label->color.a = textAlpha_ * defaultColor.a;
}

void LandBuyLabel::ShowLabel(const std::string& text, engine::Vec3 position) {
  text_ = text;
  position_ = position;
  gameObject().SetPosition(position);
  if (label) label->text = text;
  show = true;
}

void LandBuyLabel::HideLabel() {
  show = false;
}

void LandBuyLabel::Update() {
  if (!panel) return;
  // A share of the remaining gap: speed 5 and a 0.02 s frame give 0.1. The upper clamp keeps a
  // long frame from overshooting.
  const float k = std::clamp(fadeSpeed * engine().time().deltaTime, 0.0f, 1.0f);
  engine::Color c = panel->color;
  const engine::Color target = show ? colorShow : colorHide;
  if ((show && c.a < 0.999f) || (!show && c.a > 0.001f)) {
    panel->color = engine::Color::Lerp(c, target, k);
  }
  // The price on the panel fades with it.
  if (label) label->color.a = textAlpha_ * panel->color.a;
}

}  // namespace game
