#pragma once

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/ui/rect.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class TextWobbleEffect;

// One tooltip line shared by many elements: visible while any of them asks for it.
class ToolTipLabel : public engine::Behaviour {
 public:
  engine::Text* label = nullptr;
  TextWobbleEffect* twe = nullptr;
  // Optional bubble behind the line; it fades with it.
  engine::Image* bubble = nullptr;
  int show = 0;
  float showTime = 3;
  engine::Color showColor;
  engine::Color hideColor;

  void SetLabel(const std::string& text);
  void Show(bool value);
  void ShowTimed();

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Routine ShowFor(float seconds);
  void Apply(engine::Color color);

  float bubbleAlpha_ = 1;
};

}  // namespace game
