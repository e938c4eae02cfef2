#pragma once

#include <string>

#include "engine/scene/behaviour.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// A creature's face: it blinks now and then and pulls a face once in a while, while seen.
class FaceEffect : public engine::Behaviour {
 public:
  engine::SpriteRenderer* eyes = nullptr;
  engine::SpriteRenderer* mouth = nullptr;
  float eyesTime = 0;
  float minEyesTime = 3;
  float maxEyesTime = 5;
  float eyesChangeTime = 0.5f;
  float mouthTime = 0;
  float minMouthTime = 10;
  float maxMouthTime = 30;
  float mouthChangeTime = 0.2f;
  std::string normalEyes;
  std::string blinkEyes;
  std::string normalMouth;
  std::string otherMouth;
  bool eyesChanged = false;
  bool mouthChanged = false;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
