#pragma once

#include "engine/ui/rect.h"
#include "engine/ui/ui_element.h"

namespace engine {
class Text;
}

namespace game {

// Brings a menu entry's faint text to full strength while the pointer (or the focus) is on it.
class HoverLabel : public engine::UiElement {
 public:
  engine::Text* label = nullptr;
  bool selected = false;
  bool hover = false;
  float t = 0;
  engine::Color hideColor;
  engine::Color hoverColor;

  bool OnPointerEnter() override;
  bool OnPointerExit() override;
  void OnClick() { hover = false; }
  void OnSelect() { selected = true; }
  void OnDeselect() { selected = false; }

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace game
