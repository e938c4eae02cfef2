#pragma once

#include <string>

#include "engine/math/vec.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/rect.h"

namespace engine {
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace game {

// The price shown over a locked land tile after its first shovel press; fades in and out.
class LandBuyLabel : public engine::Behaviour {
 public:
  engine::TextRenderer* label = nullptr;
  engine::SpriteRenderer* panel = nullptr;
  bool show = false;
  float fadeSpeed = 5;
  engine::Color defaultColor;
  engine::Color colorShow;
  engine::Color colorHide;

  void ShowLabel(const std::string& text, engine::Vec3 position);
  void HideLabel();

  bool Shown() const { return show; }
  const std::string& Text() const { return text_; }
  engine::Vec3 Position() const { return position_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::string text_;
  engine::Vec3 position_;
  float textAlpha_ = 1;
};

}  // namespace game
