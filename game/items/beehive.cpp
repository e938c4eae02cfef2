/*
 * Ties a hive to its bee and turns delivered nectar into an item and experience. Init finds the
 * controllers, which Reset needs to spawn a bee for a new hive. ReceiveNectar pays out at the
 * hive's position, and DisableObject takes the bee out of play before the hive itself.
 */
#include "game/items/beehive.h"

#include "engine/engine.h"
#include "game/core/game_controller.h"
#include "game/creatures/bee.h"
#include "game/creatures/pets_controller.h"
#include "game/items/items_controller.h"
#include "game/presentation/effects/flash_component.h"

namespace game {

void Beehive::Init() {
  WorldObject::Init();
  if (auto* controller = scene().Find("GameController")) {
    gameController = controller->GetComponent<GameController>();
    itemsController = controller->GetComponent<ItemsController>();
    petsController = controller->GetComponent<PetsController>();
  }
}

void Beehive::Reset(bool gameLoaded) {
  WorldObject::Reset(gameLoaded);
  // Slots start empty, so a loaded hive has room when AssignBeeToBeehive is called for its bee.
  bees.fill(nullptr);
  if (gameLoaded || !petsController) return;
  for (Bee*& slot : bees) {
    engine::GameObject* object =
        petsController->SpawnPrefab("bee", gameObject().Position(), engine::Rotation{}, false);
    // A failed spawn, or an object without a Bee, leaves the slot null, which the other methods
    // accept as free.
    slot = object ? object->GetComponent<Bee>() : nullptr;
    if (slot) slot->SetBeehive(this);
  }
}

void Beehive::ReceiveNectar() {
  const engine::Vec3 position = gameObject().Position();
  if (itemsController) itemsController->SpawnPrefab(itemID, position, false);
  if (gameController) gameController->ReceiveExperiencePoints(position, static_cast<float>(xp));
  if (flashComponent) flashComponent->StartFlash();
}

void Beehive::AssignBeeToBeehive(Bee& bee) {
  for (Bee*& slot : bees) {
    if (!slot) {
      slot = &bee;
      return;
    }
  }
  bee.DisableObject();
}

void Beehive::DisableObject() {
  if (disabled) return;
  for (Bee*& slot : bees) {
    if (slot) slot->DisableObject();
    // Cleared so that the hive keeps no pointer to a bee that has left play.
    slot = nullptr;
  }
  WorldObject::DisableObject();
}

}  // namespace game
