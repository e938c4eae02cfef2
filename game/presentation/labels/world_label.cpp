/*
 * Moves and fades a pooled world label through one showing. InitBubble starts the timer, colours
 * and drift; Update ends the showing after `showTime`, and UpdateColor fades the label out before
 * BubbleHidden returns it to the controller. Coin labels keep this cycle but fade their panel
 * instead of the text.
 */
#include "game/presentation/labels/world_label.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "game/presentation/labels/labels_controller.h"

namespace game {

void WorldLabel::Awake() {
  if (auto* controller = scene().Find("GameController"))
    labelsController = controller->GetComponent<LabelsController>();
  if (auto* text = gameObject().Find("Label")) label = text->GetComponent<engine::TextRenderer>();
  // InitBubble fades back to this colour, alpha included, so it must be read before the first
  // showing.
  defaultColor = FadedColor();
}

engine::Color WorldLabel::FadedColor() const {
  return label ? label->color : engine::Color{};
}

void WorldLabel::SetFadedColor(engine::Color color) {
  if (label) label->color = color;
}

void WorldLabel::SetText(const std::string& text) {
  if (label) label->text = text;
}

void WorldLabel::ShowBubble() {
  InitBubble();
}

void WorldLabel::ShowBubble(const std::string& text) {
  SetText(text);
  InitBubble();
}

void WorldLabel::ShowBubble(const std::string& text, engine::Color color) {
  ShowBubble(text);
  // Must follow ShowBubble, because InitBubble resets both colours to the default.
  colorStart = {color.r, color.g, color.b, 1};
  colorEnd = {color.r, color.g, color.b, 0};
}

void WorldLabel::InitBubble() {
  colorEnd = defaultColor;
  colorStart = {colorEnd.r, colorEnd.g, colorEnd.b, 1};
  time = 0;
  show = true;
  hidden = false;
  const float x = engine().random().Range(-0.5f, 0.5f);
  const float y = engine().random().Range(0.5f, 2.0f);
  // Update takes 2 per second off the upward speed: a start of 1 peaks after half a second, about
  // 0.25 units up, and then falls.
  force = {x, y, 0};
}

void WorldLabel::HideBubble() {
  show = false;
}

void WorldLabel::BubbleHidden() {
  hidden = true;
  if (labelsController) labelsController->Disabled(*this);
}

void WorldLabel::Update() {
  const float dt = engine().time().deltaTime;
  if (show) {
    time += dt;
    if (time >= showTime) HideBubble();
  }
  if (!hidden) {
    gameObject().SetPosition(gameObject().Position() + force * dt);
    force.y -= 2 * dt;
  }
  UpdateColor();
}

void WorldLabel::UpdateColor() {
  // The clamp keeps a long frame from overshooting the target colour.
  const float k = std::clamp(fadeSpeed * engine().time().deltaTime, 0.0f, 1.0f);
  const engine::Color current = FadedColor();
  if (show && current.a < 0.999f) {
    SetFadedColor(engine::Color::Lerp(current, colorStart, k));
  } else if (!show && current.a > 0.001f) {
    SetFadedColor(engine::Color::Lerp(current, colorEnd, k));
  } else if (!show && !hidden) {
    // Reached only once the alpha is down to 0.001, not when `showTime` ends. BubbleHidden sets
    // `hidden`, so the label is returned once per showing.
    BubbleHidden();
  }
}

void CoinLabel::Awake() {
  if (auto* controller = scene().Find("GameController"))
    labelsController = controller->GetComponent<LabelsController>();
  if (auto* object = gameObject().Find("Panel"))
    panel = object->GetComponent<engine::SpriteRenderer>();
  if (auto* text = gameObject().Find("Panel/Label"))
    label = text->GetComponent<engine::TextRenderer>();
  // A text that starts fully clear counts as opaque here, or its product with the panel's alpha
  // would stay zero.
  if (label) textAlpha_ = label->color.a > 0 ? label->color.a : 1;
  // Comes after the panel lookup because FadedColor reads the panel when there is one.
  defaultColor = FadedColor();
}

engine::Color CoinLabel::FadedColor() const {
  return panel ? panel->color : WorldLabel::FadedColor();
}

void CoinLabel::SetFadedColor(engine::Color color) {
  if (!panel) {
    WorldLabel::SetFadedColor(color);
    return;
  }
  panel->color = color;
  // The amount on the panel fades with it.
  if (label) label->color.a = textAlpha_ * color.a;
}

void CoinLabel::UpdateColor() {
  WorldLabel::UpdateColor();
}

void CoinLabel::BubbleHidden() {
  hidden = true;
  // The same call as in the base, but here `*this` is a CoinLabel, which picks the overload for
  // that kind.
  if (labelsController) labelsController->Disabled(*this);
}

void NotEnoughCoinsLabel::BubbleHidden() {
  hidden = true;
  if (labelsController) labelsController->Disabled(*this);
}

}  // namespace game
