#pragma once

#include "engine/math/vec.h"
#include "engine/render/color.h"

namespace engine {

// A rectangle in interface pixels: origin at the top-left of the window, y growing downwards.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  float Right() const { return x + width; }
  float Bottom() const { return y + height; }
  Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x < Right() && p.y >= y && p.y < Bottom(); }
  bool Overlaps(const Rect& o) const {
    return x < o.Right() && o.x < Right() && y < o.Bottom() && o.y < Bottom();
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
