#pragma once

#include "engine/math/vec.h"
#include "engine/scene/behaviour.h"

namespace engine {

class RectTransform;

// Base of every behaviour of the interface that reacts to the pointer. Pointer events go to
// the elements of the topmost hit object and then up its parents until one handles them, so a
// button's label or icon forwards its clicks to the button.
class UiElement : public Behaviour {
 public:
  RectTransform* GetRectTransform() const;

  // Return true when the event is handled here and must not travel to the parents.
  virtual bool OnPointerEnter() { return false; }
  virtual bool OnPointerExit() { return false; }
  virtual bool OnPointerDown(Vec2 /*point*/) { return false; }
  virtual bool OnPointerUp(Vec2 /*point*/, bool /*inside*/) { return false; }
  virtual bool OnDrag(Vec2 /*point*/, Vec2 /*delta*/) { return false; }
  virtual bool OnScroll(float /*delta*/) { return false; }

 protected:
  // Lets go of the pointer and the focus; elements overriding it call this one too.
  void OnDisable() override;
};

}  // namespace engine
