#pragma once

#include "engine/math/vec.h"
#include "engine/ui/ui_element.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace game {

// Swells an interface button while the pointer is over it, easing back when it leaves.
class ButtonScaleEffect : public engine::UiElement {
 public:
  engine::Button* button = nullptr;
  engine::RectTransform* rectTransform = nullptr;
  bool selected = false;
  bool hover = false;
  float t = 0;
  engine::Vec2 scale{1.25f, 1.25f};

  bool OnPointerEnter() override;
  bool OnPointerExit() override;
  void OnSelect();
  void OnDeselect();
  void OnClick();

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool Usable() const;
};

}  // namespace game
