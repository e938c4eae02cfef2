#pragma once

#include <string>

#include "engine/scene/behaviour.h"

namespace engine {
class Button;
}

namespace game {

class PlantData;
class PlantFloatContainer;
class TextWobbleEffect;

// One row of the plant upgrade page: a statistic's value and the button that buys its next
// upgrade step with one of the plant's points.
class PlantUpgradesLabel : public engine::Behaviour {
 public:
  TextWobbleEffect* valueLabel = nullptr;
  // The localisation key of the value's text, with {0} where the value goes.
  std::string valueString;
  engine::Button* button = nullptr;
  PlantData* plantData = nullptr;
  PlantFloatContainer* container = nullptr;

  void UpdateLabel(PlantFloatContainer& value, PlantData& plant);
  void Upgrade();

 protected:
  void Awake() override;
};

}  // namespace game
