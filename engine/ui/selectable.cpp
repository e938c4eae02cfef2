/*
 * Turns pointer, focus and submit input into state, tint and events. The pointer and focus
 * handlers only set flags and raise events; LateUpdate later resolves the flags through
 * CurrentState and writes one colour to the target graphic. Button turns a completed press or a
 * submit into its click event. Slider converts points and directions into values, and both routes
 * go through SetValue, which clamps and reports.
 */
#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable) pressed_ = false;
}

Selectable::State Selectable::CurrentState() const {
  // The order is the priority: a disabled element shows as disabled even while hovered, and a
  // press outranks hover, which outranks focus.
  if (!interactable_) return State::Disabled;
  if (pressed_) return State::Pressed;
  if (hovered_) return State::Highlighted;
  if (focused_) return State::Selected;
  return State::Normal;
}

bool Selectable::OnPointerEnter() {
  hovered_ = true;
  onHover.Raise(true);
  return true;
}

bool Selectable::OnPointerExit() {
  hovered_ = false;
  pressed_ = false;
  // Hover and focus share one event, so leaving is reported only once neither holds.
  if (!focused_) onHover.Raise(false);
  return true;
}

bool Selectable::OnPointerDown(Vec2) {
  // A disabled element still claims the press, so it does not travel on to a parent.
  if (!interactable_) return true;
  pressed_ = true;
  return true;
}

bool Selectable::OnPointerUp(Vec2, bool inside) {
  const bool wasPressed = pressed_;
  pressed_ = false;
  if (wasPressed && inside && interactable_) OnClick();
  return true;
}

void Selectable::OnFocus(bool focused) {
  if (focused_ == focused) return;
  focused_ = focused;
  if (!hovered_) onHover.Raise(focused);
}

void Selectable::OnEnable() {
  engine().ui().Register(*this);
}

void Selectable::OnDisable() {
  hovered_ = false;
  pressed_ = false;
  engine().ui().Unregister(*this);
  UiElement::OnDisable();
}

void Selectable::LateUpdate() {
  if (!targetGraphic) return;
  switch (CurrentState()) {
    case State::Normal:
      targetGraphic->tint = normalColor;
      break;
    case State::Highlighted:
      targetGraphic->tint = highlightedColor;
      break;
    case State::Pressed:
      targetGraphic->tint = pressedColor;
      break;
    case State::Selected:
      targetGraphic->tint = selectedColor;
      break;
    case State::Disabled:
      targetGraphic->tint = disabledColor;
      break;
  }
}

void Button::OnSubmit() {
  if (Interactable()) OnClick();
}

void Button::OnClick() {
  onClick.Raise();
}

void Slider::SetValue(float value) {
  const float clamped = std::clamp(value, minValue, maxValue);
  if (clamped == value_) return;
  value_ = clamped;
  onValueChanged.Raise(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = std::clamp(value, minValue, maxValue);
}

float Slider::NormalizedValue() const {
  return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0;
}

void Slider::SetFromPoint(Vec2 point) {
  const RectTransform* rect = GetRectTransform();
  if (!rect || rect->ScreenRect().width <= 0) return;
  const Rect& r = rect->ScreenRect();
  const float t = std::clamp((point.x - r.x) / r.width, 0.0f, 1.0f);
  // With a range of 0 to 10, a point a quarter of the way along gives 0 + 0.25 * 10 = 2.5.
  SetValue(minValue + t * (maxValue - minValue));
}

bool Slider::OnPointerDown(Vec2 point) {
  Selectable::OnPointerDown(point);
  if (Interactable()) SetFromPoint(point);
  return true;
}

bool Slider::OnDrag(Vec2 point, Vec2) {
  if (Interactable()) SetFromPoint(point);
  return true;
}

bool Slider::OnMove(Vec2 direction) {
  // Vertical and exactly diagonal moves are refused, which leaves them free to move the focus. A
  // horizontal move is claimed even at the end of the range.
  if (!Interactable() || std::fabs(direction.x) <= std::fabs(direction.y)) return false;
  SetValue(value_ + (direction.x > 0 ? step : -step) * (maxValue - minValue));
  return true;
}

}  // namespace engine
