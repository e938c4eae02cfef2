#pragma once

#include "engine/engine.h"

namespace game {

// Jitters an object: above all the main camera, which every hit nudges. A continuous shake
// runs until stopped or until its multiplier has decayed to nothing.
class ShakeComponent : public engine::Behaviour {
 public:
  float timer = 0;
  engine::Vec3 startPosition;
  engine::Vec3 randomPosition;
  engine::Rotation startRotation;
  engine::Rotation randomRotation;
  engine::Vec2 startScale{1, 1};
  engine::Vec2 randomScale;
  float time = 0.2f;
  float distance = 0.1f;
  float rotateDistance = 1;
  float scaleDistance = 0.1f;
  bool local = false;
  bool freezePosition = false;
  bool freezeRotation = false;
  bool freezeScale = false;
  bool continuesShake = false;
  float multiplier = 1;
  float maxMultiplier = 1;
  float multiplierReduce = 0;

  void StartShake();
  void StartContinuesShake();
  void AddMultiplier(float value);
  void StopShake() { continuesShake = false; }
  bool Shaking() const { return RunningRoutines() > 0; }

 private:
  void RememberStart();
  void Restore();
  engine::Routine Shake();
};

}  // namespace game
