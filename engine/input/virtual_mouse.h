#pragma once

#include "engine/math/vec.h"

namespace engine {

// The gamepad's pointer: a position on the screen moved by a stick, with buttons fed by
// gamepad buttons, so that the interface and the world take it as they take a mouse. Its
// moves are derived state, not device events: moving it does not make the game think a mouse
// was used.
class VirtualMouse {
 public:
  float cursorSpeed = 400;  // pixels per second at full stick
  float scrollSpeed = 45;

  Vec2 Position() const { return position_; }
  void SetPosition(Vec2 position);
  // Keeps the pointer inside [0, width) x [0, height).
  void SetBounds(float width, float height);
  bool LeftButton() const { return left_; }
  bool RightButton() const { return right_; }
  Vec2 Scroll() const { return scroll_; }

  // One input update: `stick` in [-1, 1] per axis, up positive; `now` in real seconds. The
  // first update of a push only starts the clock; letting go stops it.
  void Update(Vec2 stick, double now);
  void SetButtons(bool left, bool right) {
    left_ = left;
    right_ = right;
  }
  void SetScroll(Vec2 scroll) { scroll_ = scroll * scrollSpeed; }

 private:
  Vec2 position_;
  Vec2 bounds_{1280, 720};
  double lastMotion_ = -1;
  bool left_ = false;
  bool right_ = false;
  Vec2 scroll_;
};

}  // namespace engine
