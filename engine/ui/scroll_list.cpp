/*
 * Scrolls by moving the content's anchored position. Wheel, drag and Reveal all go through
 * SetOffset, which clamps to the current MaxOffset; pixel distances are divided by the canvas
 * scale first.
 */
#include "engine/ui/scroll_list.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

float ScrollList::MaxOffset() const {
  const RectTransform* viewport = GetRectTransform();
  if (!content || !viewport) return 0;
  const float scale = engine().ui().ScaleOf(gameObject());
  if (scale <= 0) return 0;
  const float contentHeight = content->sizeDelta.y;
  // The screen rectangle is in pixels while the content height is in canvas units.
  const float viewHeight = viewport->ScreenRect().height / scale;
  return std::max(0.0f, contentHeight - viewHeight);
}

void ScrollList::SetOffset(float offset) {
  offset_ = std::clamp(offset, 0.0f, MaxOffset());
  // Y grows downwards, so scrolling down moves the content up.
  if (content) content->anchoredPosition.y = -offset_;
}

void ScrollList::Reveal(const Rect& rect) {
  const RectTransform* viewport = GetRectTransform();
  if (!viewport) return;
  const float scale = engine().ui().ScaleOf(gameObject());
  if (scale <= 0) return;
  const Rect& view = viewport->ScreenRect();
  // At scale 2, an entry 30 pixels above the view lowers the offset by 15.
  if (rect.y < view.y) SetOffset(offset_ - (view.y - rect.y) / scale);
  if (rect.Bottom() > view.Bottom()) SetOffset(offset_ + (rect.Bottom() - view.Bottom()) / scale);
}

bool ScrollList::OnScroll(float delta) {
  SetOffset(offset_ - delta * wheelStep);
  return true;
}

bool ScrollList::OnDrag(Vec2, Vec2 delta) {
  const float scale = engine().ui().ScaleOf(gameObject());
  // The content follows the pointer: dragging down moves back towards the top.
  if (scale > 0) SetOffset(offset_ - delta.y / scale);
  return true;
}

}  // namespace engine
