#pragma once

#include "engine/scene/behaviour.h"

namespace game {

class AdsController;

// The screen button that starts the bonus multiplier through a rewarded break; shown exactly
// while no bonus runs.
class BonusMultiplierButton : public engine::Behaviour {
 public:
  AdsController* adsController = nullptr;

  void Click();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace game
