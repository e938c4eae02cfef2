/*
 * Writes the creatures of the running scene into the state dump as four JSON lists. Each list is
 * filled from the active creatures of a controller found on the scene's "GameController" object,
 * with bees split off from the other pets. Without the object or the controller a list is still
 * written, as an empty array, so the four keys are present in any scene.
 */
#include "app/creatures_dump.h"

#include "app/dump_values.h"
#include "engine/engine.h"
#include "game/core/utils.h"
#include "game/creatures/bee.h"
#include "game/creatures/bug.h"
#include "game/creatures/bugs_controller.h"
#include "game/creatures/farmer.h"
#include "game/creatures/farmers_controller.h"
#include "game/creatures/pet.h"
#include "game/creatures/pets_controller.h"
#include "game/field/plant.h"
#include "game/items/beehive.h"

namespace app {

namespace {

using nlohmann::json;
constexpr auto Number = DumpValues::Number;
constexpr auto StateName = DumpValues::StateName;

// The part the creatures share: the position through Number, so that it prints as a short decimal,
// and the AI state by name. Callers add their own keys to the object returned.
json Place(const game::AI& creature) {
  const engine::Vec3 position = creature.gameObject().Position();
  return {
      {"x", Number(position.x)}, {"y", Number(position.y)}, {"state", StateName(creature.state)}};
}

// Null when the scene has no "GameController" or that object lacks a T; callers then skip their
// loop.
template <class T>
T* OnController(engine::Engine& engine) {
  auto* holder = engine.scene().Find("GameController");
  return holder ? holder->GetComponent<T>() : nullptr;
}

}  // namespace

void CreaturesDump::Capture(engine::Engine& engine, json& state) {
  json pets = json::array();
  json bees = json::array();
  if (auto* controller = OnController<game::PetsController>(engine)) {
    for (const game::Pet* pet : controller->activePets) {
      json entry = Place(*pet);
      entry["hungry"] = pet->hungry;
      // Bees sit in activePets too, so the type has to be tested here. The entry is moved into the
      // other list, and the continue keeps it from being used again below.
      if (const auto* bee = dynamic_cast<const game::Bee*>(pet)) {
        entry["hiveCell"] =
            bee->beehive ? json::array({bee->beehive->gridPosition.x, bee->beehive->gridPosition.y})
                         : json(nullptr);
        bees.push_back(std::move(entry));
        continue;
      }
      entry["id"] = pet->id;
      entry["foodEaten"] = pet->foodEaten;
      pets.push_back(std::move(entry));
    }
  }
  state["pets"] = pets;
  state["bees"] = bees;

  json farmers = json::array();
  if (auto* controller = OnController<game::FarmersController>(engine)) {
    for (const game::Farmer* farmer : controller->activeFarmers) {
      json entry = Place(*farmer);
      entry["id"] = farmer->id;
      // Two names cover the job: Weeding, and Watering for any other state.
      entry["job"] = farmer->fState == game::FarmerState::Weeding ? "Weeding" : "Watering";
      entry["targetCell"] = farmer->targetPlant ? json::array({farmer->targetPlant->gridPosition.x,
                                                               farmer->targetPlant->gridPosition.y})
                                                : json(nullptr);
      farmers.push_back(std::move(entry));
    }
  }
  state["farmers"] = farmers;

  json bugs = json::array();
  if (auto* controller = OnController<game::BugsController>(engine)) {
    for (const game::Bug* bug : controller->activeBugs) {
      json entry = Place(*bug);
      // Place has written the state already; bugs are dumped without one.
      entry.erase("state");
      entry["id"] = bug->id;
      entry["lifeTime"] = bug->secondsAlive;
      bugs.push_back(std::move(entry));
    }
  }
  state["bugs"] = bugs;
}

}  // namespace app
