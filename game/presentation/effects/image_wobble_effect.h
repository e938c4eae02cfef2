#pragma once

#include "engine/math/vec.h"
#include "engine/scene/behaviour.h"

namespace engine {
class RectTransform;
}

namespace game {

// Lets an interface image drift on the shared slow wobble path around its authored place.
class ImageWobbleEffect : public engine::Behaviour {
 public:
  engine::RectTransform* rectTransform = nullptr;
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

}  // namespace game
