#pragma once

#include "engine/scene/behaviour.h"
#include "engine/ui/rect.h"

namespace engine {

// Places an interface element inside its parent's rectangle. Anchors are fractions of the
// parent (0,0 top-left, 1,1 bottom-right); equal anchors pin a point, spread anchors stretch.
// The size is added to the anchored span; the pivot is the point of the element that sits at
// the anchored position. Values are in canvas units (scaled to pixels by the canvas).
class RectTransform : public Behaviour {
 public:
  RectTransform* AsRectTransform() override { return this; }
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // Pins the element at one anchor point with a fixed size.
  void Pin(Vec2 anchor, Vec2 size, Vec2 position = {}, Vec2 pivotPoint = {-1, -1});
  // Stretches the element over its parent, inset by `margin` canvas units on every side.
  void Stretch(float margin = 0);

  // The last laid-out rectangle in window pixels.
  const Rect& ScreenRect() const { return rect_; }
  // Lays this element out in `parent` (window pixels) at `scale` pixels per canvas unit.
  Rect Compute(const Rect& parent, float scale) const;
  void SetScreenRect(const Rect& rect) { rect_ = rect; }

 private:
  Rect rect_;
};

}  // namespace engine
