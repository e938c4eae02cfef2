/*
 * Physics contacts add plants to areaPlants and remove them, while Update runs a separate timer
 * for each entry and calls Dose, which the subclasses turn into water or light. Weeds are filtered
 * out by Tended on entry and exit alike.
 */
#include "game/items/plants_area_trigger.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/physics/collider_2d.h"
#include "game/field/plant.h"

namespace game {

Plant* PlantsAreaTrigger::Tended(engine::Collider2D& other) {
  Plant* plant = other.gameObject().GetComponent<Plant>();
  return plant && !plant->IsWeed() ? plant : nullptr;
}

void PlantsAreaTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
  if (Plant* plant = Tended(other)) areaPlants.push_back({plant, 0});
}

void PlantsAreaTrigger::OnTriggerExit2D(engine::Collider2D& other) {
  Plant* plant = Tended(other);
  if (!plant) return;
  auto entry = std::find_if(areaPlants.begin(), areaPlants.end(),
                            [plant](const AreaPlant& e) { return e.plant == plant; });
  if (entry != areaPlants.end()) areaPlants.erase(entry);
}

void PlantsAreaTrigger::Update() {
  const float dt = engine().time().deltaTime;
  // Index loop: a dose may make a plant yield and leave, which ends its contact here.
  for (size_t i = 0; i < areaPlants.size(); ++i) {
    AreaPlant& entry = areaPlants[i];
    entry.time += dt;
    if (entry.time >= 1) {
      // Subtracting 1 keeps the remainder: 1.01 leaves 0.01 toward the next dose. It must happen
      // before Dose, which may lead to this entry being erased and leave the reference dangling.
      entry.time -= 1;
      Dose(*entry.plant);
    }
  }
}

void SprinklerTrigger::Dose(Plant& plant) {
  plant.Watering(labelColor);
}

void LanternTrigger::Dose(Plant& plant) {
  plant.Light(labelColor);
}

}  // namespace game
