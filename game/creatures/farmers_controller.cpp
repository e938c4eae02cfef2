/*
 * Keeps the list of farmers in play and moves it to and from the save. Start restores the saved
 * farmers, SpawnPrefab lists each new one in activeFarmers, and OnSave writes its records from
 * that list. Without a save controller nothing is restored or written.
 */
#include "game/creatures/farmers_controller.h"

#include "engine/engine.h"
#include "game/core/start_order.h"
#include "game/creatures/creature_records.h"
#include "game/creatures/farmer.h"
#include "game/persistence/save_load_controller.h"

namespace game {

FarmersController::FarmersController() {
  SetStartOrder(start_order::kFarmers);
}

void FarmersController::Awake() {
  SpawnController::Awake();
  parent = scene().Find("Farmers");
  if (auto* saves = SaveLoadController::instance)
    ListenWhileEnabled(saves->OnSave, [this] { OnSave(); });
}

void FarmersController::Start() {
  auto* saves = SaveLoadController::instance;
  if (!saves) return;
  creature_records::Restore<Farmer>(*this, saves->saveData->farmers);
}

engine::GameObject* FarmersController::SpawnPrefab(const std::string& id, engine::Vec3 position,
                                                   engine::Rotation rotation, bool gameLoaded) {
  engine::GameObject* object = SpawnController::SpawnPrefab(id, position, rotation, gameLoaded);
  if (!object) return nullptr;
  // An object without a Farmer is still returned but not listed, so OnSave leaves it out.
  if (auto* farmer = object->GetComponent<Farmer>()) activeFarmers.push_back(farmer);
  return object;
}

void FarmersController::OnSave() {
  auto* saves = SaveLoadController::instance;
  if (!saves) return;
  saves->saveData->farmers = creature_records::Save<FarmerSaveData>(activeFarmers);
}

}  // namespace game
