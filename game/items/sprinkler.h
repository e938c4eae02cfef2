#pragma once

#include "game/items/spinning_object.h"

namespace game {

class WetOverlay;

// Waters every plant in its area once a second (the area's SprinklerTrigger does) and sprays
// the ground along its turning arm.
class Sprinkler : public SpinningObject {
 public:
  WetOverlay* wetOverlay = nullptr;
  // Reach of the spray painted on the ground, each side of the sprinkler.
  float sprayRadius = 2;

 protected:
  void Awake() override;
  void Spun(float degrees) override;
};

}  // namespace game
