#pragma once

#include "game/items/world_object.h"

namespace game {

// A built object with a part that turns slowly for show (the sprinkler's arm, the lantern's
// glow), clockwise, from a random start angle, by day and by night.
class SpinningObject : public WorldObject {
 public:
  engine::GameObject* spinTransfrom = nullptr;
  // Degrees per second.
  float rotationSpeed = 10;

  float SpinDegrees() const { return degrees_; }

 protected:
  void Awake() override;
  void FixedUpdate() override;
  // After each turn, with the angle reached.
  virtual void Spun(float /*degrees*/) {}

 private:
  // Kept continuous, so that the angle never jumps at a full turn.
  float degrees_ = 0;
};

}  // namespace game
