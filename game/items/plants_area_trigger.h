#pragma once

#include <vector>

#include "engine/render/color.h"
#include "engine/scene/behaviour.h"

namespace game {

class Plant;

// The area of a sprinkler or a lantern: lists the plants standing in it (weeds and everything
// else are not listed) and gives each one dose a second, the first a second after it entered.
class PlantsAreaTrigger : public engine::Behaviour {
 public:
  struct AreaPlant {
    Plant* plant = nullptr;
    // Seconds toward the next dose.
    float time = 0;
  };

  // The colour of the "+" labels of each dose.
  engine::Color labelColor = engine::Color::White();
  std::vector<AreaPlant> areaPlants;

 protected:
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  virtual void Dose(Plant& plant) = 0;

 private:
  static Plant* Tended(engine::Collider2D& other);
};

// Waters the plants of a sprinkler's area.
class SprinklerTrigger : public PlantsAreaTrigger {
 protected:
  void Dose(Plant& plant) override;
};

// Lights the plants of a lantern's area.
class LanternTrigger : public PlantsAreaTrigger {
 protected:
  void Dose(Plant& plant) override;
};

}  // namespace game
