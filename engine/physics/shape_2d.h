#pragma once

#include "engine/math/vec.h"

namespace engine {

// A collider's outline in some frame: a circle, or a box turned by `degrees` about its centre.
// The physics world keeps it in world units for static colliders and in the body's frame for
// colliders riding a body; queries test it exactly, so edges count as inside.
struct Shape2D {
  enum class Kind { Circle, Box };

  Kind kind = Kind::Circle;
  Vec2 centre;
  float radius = 0;   // circles
  Vec2 halfSize;      // boxes
  float degrees = 0;  // boxes

  // The same outline seen from the frame in which this one's origin sits at `position`, turned
  // by `turnDegrees`.
  Shape2D Placed(Vec2 position, float turnDegrees) const;
  // Whether the circle touches or overlaps the outline; radius 0 asks for a point.
  bool OverlapsCircle(Vec2 circleCentre, float circleRadius) const;

  friend bool operator==(const Shape2D&, const Shape2D&) = default;
};

}  // namespace engine
