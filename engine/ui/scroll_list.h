#pragma once

#include "engine/ui/rect.h"
#include "engine/ui/ui_element.h"

namespace engine {

class RectTransform;

// A vertical list that scrolls its "content" child inside its own rectangle (the viewport),
// by wheel, by dragging, and to keep the focused entry in view. Entries outside the viewport
// are clipped.
class ScrollList : public UiElement {
 public:
  ScrollList* AsScrollList() override { return this; }
  RectTransform* content = nullptr;
  float wheelStep = 60;  // canvas units per wheel notch

  float Offset() const { return offset_; }
  void SetOffset(float offset);
  // Scrolls just enough that `rect` (window pixels) lies inside the viewport.
  void Reveal(const Rect& rect);
  float MaxOffset() const;

  bool OnScroll(float delta) override;
  bool OnDrag(Vec2 point, Vec2 delta) override;
  bool OnPointerDown(Vec2) override { return true; }

 private:
  float offset_ = 0;  // canvas units scrolled down
};

}  // namespace engine
