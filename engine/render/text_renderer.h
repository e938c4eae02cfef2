#pragma once

#include <string>

#include "engine/math/vec.h"
#include "engine/render/color.h"
#include "engine/render/draw_list.h"
#include "engine/render/drawable.h"

namespace engine {

// A line of text in the world (floating labels, prices over tiles), centred vertically on its
// object. `fontSize` is the line height in world units, scaled with the object.
class TextRenderer : public Drawable {
 public:
  explicit TextRenderer(std::string text = {}, float fontSize = 0.3f);

  std::string text;
  float fontSize;
  Color color = Color::White();
  TextAlign align = TextAlign::Center;
  // Outline thickness as a fraction of the line height; 0 draws none.
  float outline = 0.08f;
  Color outlineColor{0.18f, 0.13f, 0.08f, 0.9f};
  Vec2 offset;

  void Emit(DrawContext& context) override;
};

}  // namespace engine
