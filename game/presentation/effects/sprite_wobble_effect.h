#pragma once

#include "engine/math/vec.h"
#include "engine/scene/behaviour.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// Lets a world sprite drift on the shared slow wobble path around its place, while seen.
class SpriteWobbleEffect : public engine::Behaviour {
 public:
  engine::SpriteRenderer* spriteRenderer = nullptr;
  engine::Vec3 startPosition;
  engine::Vec3 offset;
  float randomness = 0;
  float speedMultiplier = 1;
  engine::Vec2 distanceMultiplier{1, 1};
  bool wobble = false;

  engine::Vec2 Wobble(float time) const;

 protected:
  void Start() override;
  void Update() override;
};

// Rocks an object gently about the view axis (signs, flowers), while its sprite is seen.
class ObjectWobbleRotation : public engine::Behaviour {
 public:
  float speedMultiplier = 1;
  float distanceMultiplier = 10;  // degrees
  float randomNess = 0;
  engine::SpriteRenderer* spriteRenderer = nullptr;
  bool wobble = true;

  // The angle at a time, in degrees.
  float Angle(float time) const;

 protected:
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace game
