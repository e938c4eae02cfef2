#pragma once

#include "engine/core/event.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_element.h"

namespace engine {

class Graphic;

// An element the player can point at, press and reach by gamepad or keys. Its target graphic
// is tinted by state.
class Selectable : public UiElement {
 public:
  enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

  Graphic* targetGraphic = nullptr;
  Color normalColor = Color::White();
  Color highlightedColor = Color::Rgb(235, 235, 235);
  Color pressedColor = Color::Rgb(200, 200, 200);
  Color selectedColor = Color::Rgb(235, 235, 235);
  Color disabledColor = Color::Rgb(200, 200, 200, 0.5f);

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  State CurrentState() const;
  bool Hovered() const { return hovered_; }
  bool Focused() const { return focused_; }

  // Raised when the pointer or the focus arrives on (true) or leaves (false) this element.
  Event<bool> onHover;

  bool OnPointerEnter() override;
  bool OnPointerExit() override;
  bool OnPointerDown(Vec2 point) override;
  bool OnPointerUp(Vec2 point, bool inside) override;
  // Gamepad / keys: the confirm button, and a direction while this element has the focus.
  // Return true when the element used the direction itself (a slider moving).
  virtual void OnSubmit() {}
  virtual bool OnMove(Vec2 /*direction*/) { return false; }
  virtual void OnFocus(bool focused);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  virtual void OnClick() {}

 private:
  bool interactable_ = true;
  bool hovered_ = false;
  bool pressed_ = false;
  bool focused_ = false;
};

// A clickable button: `onClick` fires on a release inside after a press inside, or on submit.
class Button : public Selectable {
 public:
  Event<> onClick;
  void OnSubmit() override;

 protected:
  void OnClick() override;
};

// A value between `minValue` and `maxValue` set by dragging, clicking, or left / right while
// focused.
class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  // Fraction of the range one gamepad or key step moves.
  float step = 0.05f;
  Event<float> onValueChanged;

  float Value() const { return value_; }
  // Clamps, stores and reports a change.
  void SetValue(float value);
  // Stores without reporting (panels opening at stored values).
  void SetValueWithoutNotify(float value);
  float NormalizedValue() const;

  bool OnPointerDown(Vec2 point) override;
  bool OnDrag(Vec2 point, Vec2 delta) override;
  bool OnMove(Vec2 direction) override;

 private:
  void SetFromPoint(Vec2 point);
  float value_ = 0;
};

}  // namespace engine
