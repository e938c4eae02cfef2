#pragma once

#include "engine/scene/behaviour.h"

namespace engine {

class GameObject;
class RectTransform;
class ScrollList;

// A thin bar beside a scroll list that shows which part of the content is in view, so that a
// list longer than its box says so. Its children "Track" and "Thumb" are hidden while all of
// the content fits; the thumb's anchors follow the list.
class ScrollBar : public Behaviour {
 public:
  ScrollList* list = nullptr;
  // The thumb never gets shorter than this share of the bar, so it stays easy to see.
  float minimumFraction = 0.15f;

  // The shown share of the bar, top and bottom (0 = top), as last laid out.
  float ThumbTop() const;
  float ThumbBottom() const;
  bool Shown() const;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  GameObject* track_ = nullptr;
  GameObject* thumbObject_ = nullptr;
  RectTransform* thumb_ = nullptr;
};

}  // namespace engine
