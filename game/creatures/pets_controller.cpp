/*
 * Keeps the list of pets in play and carries it through saving and loading. Start restores the
 * saved pets, SpawnPrefab adds each pet to activePets and DisableObject takes it off, so OnSave
 * writes just those still listed.
 */
#include "game/creatures/pets_controller.h"

#include <algorithm>

#include "engine/engine.h"
#include "game/core/start_order.h"
#include "game/creatures/creature_records.h"
#include "game/creatures/pet.h"
#include "game/persistence/save_load_controller.h"

namespace game {

PetsController::PetsController() {
  SetStartOrder(start_order::kPets);
}

void PetsController::Awake() {
  SpawnController::Awake();
  parent = scene().Find("Pets");
  if (auto* saves = SaveLoadController::instance)
    ListenWhileEnabled(saves->OnSave, [this] { OnSave(); });
}

void PetsController::Start() {
  auto* saves = SaveLoadController::instance;
  if (!saves) return;
  creature_records::Restore<Pet>(*this, saves->saveData->pets);
}

engine::GameObject* PetsController::SpawnPrefab(const std::string& id, engine::Vec3 position,
                                                engine::Rotation rotation, bool gameLoaded) {
  engine::GameObject* object = SpawnController::SpawnPrefab(id, position, rotation, gameLoaded);
  if (!object) return nullptr;
  // Anything spawned without a Pet is returned but stays off the list, and so out of the save.
  if (auto* pet = object->GetComponent<Pet>()) activePets.push_back(pet);
  return object;
}

// A pet that leaves play (a bee without a hive) goes back to its pool and is no longer saved.
void PetsController::DisableObject(engine::GameObject& obj) {
  SpawnController::DisableObject(obj);
  // Left in the list, a pooled pet would be written to the next save, and listed twice once
  // spawned again.
  if (auto* pet = obj.GetComponent<Pet>()) std::erase(activePets, pet);
}

void PetsController::OnSave() {
  auto* saves = SaveLoadController::instance;
  if (!saves) return;
  saves->saveData->pets = creature_records::Save<PetSaveData>(activePets);
}

}  // namespace game
