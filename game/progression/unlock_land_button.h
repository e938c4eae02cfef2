#pragma once

#include "engine/scene/behaviour.h"

namespace game {

class AdsController;
class CursorController;
class GridController;
class InputController;

// The screen button that opens the land tile under the pointer for free, through a rewarded
// break; shown while the shovel is in hand, hidden when land has just been opened.
class UnlockLandButton : public engine::Behaviour {
 public:
  AdsController* adsController = nullptr;
  GridController* gridController = nullptr;
  InputController* inputController = nullptr;

  void Click();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace game
