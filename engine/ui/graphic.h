#pragma once

#include <string>
#include <vector>

#include "engine/ui/rect.h"
#include "engine/ui/ui_element.h"

namespace engine {

// Something the interface draws in its rectangle. `raycastTarget` makes it block the pointer
// (and count as "over the interface").
class Graphic : public UiElement {
 public:
  Graphic* AsGraphic() override { return this; }
  Color color = Color::White();
  bool raycastTarget = true;
  // Multiplied over `color`; selectables set it from their state (hover, pressed, disabled).
  Color tint = Color::White();

  Color FinalColor() const { return color * tint; }
};

// A sprite stretched over the rectangle, or a plain panel when `sprite` is empty.
class Image : public Graphic {
 public:
  std::string sprite;
  // Rounded corners for plain panels, in canvas units.
  float cornerRadius = 0;
  // Fraction shown from the left, for bars (1 = all).
  float fillAmount = 1;
  // Keeps the sprite's proportions inside the rectangle.
  bool preserveAspect = false;
  // Above 0, a plain panel draws only its border, this many canvas units thick (focus rings).
  float outline = 0;
};

}  // namespace engine
