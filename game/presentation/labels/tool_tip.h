#pragma once

#include <string>

#include "engine/ui/rect.h"
#include "engine/ui/ui_element.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ToolTipLabel;

// A hint that fades in while the pointer is over its element. It either has a text of its own
// or feeds one shared tooltip line with its `text`.
class ToolTip : public engine::UiElement {
 public:
  engine::Text* toolTip = nullptr;
  ToolTipLabel* toolTipLabel = nullptr;
  // Optional bubble behind the own text; it fades with it.
  engine::Image* bubble = nullptr;
  bool show = false;
  float showTime = 3;
  engine::Color showColor;
  engine::Color hideColor;
  std::string text;

  void SetLabel(const std::string& value);
  // Shows the own text for `showTime` seconds of real time.
  void ShowTimed();

  bool OnPointerEnter() override;
  bool OnPointerExit() override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::Routine ShowFor(float seconds);
  void Apply(engine::Color color);

  float bubbleAlpha_ = 1;
  bool feeding_ = false;  // holds a request on the shared line
};

}  // namespace game
