#pragma once

#include "engine/scene/behaviour.h"

namespace game {

class TextWobbleEffect;

// A frame-rate read-out for development: the current rate and the lowest seen.
class FPSCounter : public engine::Behaviour {
 public:
  TextWobbleEffect* text = nullptr;
  float count = 0;
  float lowestCount = 1000000;

 protected:
  void Awake() override;
  // The loop starts whenever the read-out is switched on (routines stop with their owner).
  void OnEnable() override;

 private:
  engine::Routine Sample();
};

}  // namespace game
