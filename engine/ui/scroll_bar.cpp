/*
 * Sizes and places the thumb from the scroll list's state. It runs in LateUpdate, after the
 * frame's Update step, and writes the result into the thumb's anchors, which ThumbTop and
 * ThumbBottom read back.
 */
#include "engine/ui/scroll_bar.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"

namespace engine {

void ScrollBar::Awake() {
  track_ = gameObject().FindChild("Track");
  thumbObject_ = gameObject().FindChild("Thumb");
  thumb_ = thumbObject_ ? thumbObject_->GetComponent<RectTransform>() : nullptr;
}

float ScrollBar::ThumbTop() const {
  return thumb_ ? thumb_->anchorMin.y : 0;
}

float ScrollBar::ThumbBottom() const {
  return thumb_ ? thumb_->anchorMax.y : 1;
}

bool ScrollBar::Shown() const {
  return thumbObject_ && thumbObject_->ActiveSelf();
}

void ScrollBar::LateUpdate() {
  if (!list || !thumb_) return;
  const float hidden = list->MaxOffset();
  const float content = list->content ? list->content->sizeDelta.y : 0;
  // Past this test both divisors below are above zero.
  const bool show = hidden > 0 && content > 0;
  if (track_) track_->SetActive(show);
  thumbObject_->SetActive(show);
  if (!show) return;
  const float fraction = std::clamp((content - hidden) / content, minimumFraction, 1.0f);
  // The offset is spread over the room the thumb leaves free, so full scroll ends exactly at the
  // bottom. With content 1000, hidden 750 and offset 375, the fraction is 0.25 and the thumb spans
  // 0.375 to 0.625.
  const float top = std::clamp(list->Offset() / hidden, 0.0f, 1.0f) * (1 - fraction);
  thumb_->anchorMin = {0, top};
  thumb_->anchorMax = {1, top + fraction};
  thumb_->sizeDelta = {0, 0};
  thumb_->anchoredPosition = {0, 0};
}

}  // namespace engine
