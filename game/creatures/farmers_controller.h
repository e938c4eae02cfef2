#pragma once

#include <string>
#include <vector>

#include "game/core/spawn_controller.h"

namespace game {

class Farmer;

// Spawns, keeps and saves the hired farmers, who never leave. Restores after the field, whose
// plants and weeds they tend.
class FarmersController : public SpawnController {
 public:
  FarmersController();

  std::vector<Farmer*> activeFarmers;

  using SpawnController::SpawnPrefab;
  engine::GameObject* SpawnPrefab(const std::string& id, engine::Vec3 position,
                                  engine::Rotation rotation, bool gameLoaded) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnSave();
};

}  // namespace game
