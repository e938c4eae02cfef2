/*
 * Turns anchors, pivot and size into a pixel rectangle. Pin and Stretch only fill in the fields;
 * Compute reads them and stores nothing.
 */
#include "engine/ui/rect_transform.h"

namespace engine {

void RectTransform::Pin(Vec2 anchor, Vec2 size, Vec2 position, Vec2 pivotPoint) {
  anchorMin = anchorMax = anchor;
  // A negative x, as in the default, means the anchor doubles as the pivot: anchor {1, 0} puts the
  // element's top-right corner on the parent's.
  pivot = pivotPoint.x < 0 ? anchor : pivotPoint;
  sizeDelta = size;
  anchoredPosition = position;
}

void RectTransform::Stretch(float margin) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  anchoredPosition = {};
  // With margin 10 in a parent 200 wide at scale 1, the width is 200 - 20 = 180 and the left edge
  // 100 - 90 = 10.
  sizeDelta = {-2 * margin, -2 * margin};
}

Rect RectTransform::Compute(const Rect& parent, float scale) const {
  const float left = parent.x + parent.width * anchorMin.x;
  const float right = parent.x + parent.width * anchorMax.x;
  const float top = parent.y + parent.height * anchorMin.y;
  const float bottom = parent.y + parent.height * anchorMax.y;
  const float width = std::max(0.0f, right - left + sizeDelta.x * scale);
  const float height = std::max(0.0f, bottom - top + sizeDelta.y * scale);
  // The anchored position is measured from the anchors' reference point, which for spread
  // anchors is their span weighted by the pivot.
  const float refX = left + (right - left) * pivot.x + anchoredPosition.x * scale;
  const float refY = top + (bottom - top) * pivot.y + anchoredPosition.y * scale;
  return {refX - width * pivot.x, refY - height * pivot.y, width, height};
}

}  // namespace engine
