#pragma once

#include <string>
#include <vector>

#include "game/core/spawn_controller.h"

namespace game {

class Pet;

// Spawns, keeps and saves the pets and the bees. Restores after the built objects, so that a
// bee finds its hive by the hive's cell.
class PetsController : public SpawnController {
 public:
  PetsController();

  std::vector<Pet*> activePets;

  using SpawnController::SpawnPrefab;
  engine::GameObject* SpawnPrefab(const std::string& id, engine::Vec3 position,
                                  engine::Rotation rotation, bool gameLoaded) override;
  void DisableObject(engine::GameObject& obj) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnSave();
};

}  // namespace game
