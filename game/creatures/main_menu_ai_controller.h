#pragma once

#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/math/vec.h"
#include "game/core/spawn_controller.h"

namespace game {

class MainMenuAI;

// Sends creatures across the main menu every three seconds, a few at a time, from a random
// edge to the opposite one, 2 units beyond the screen on every side.
class MainMenuAIController : public SpawnController {
 public:
  static constexpr float kTimeBetween = 3;

  engine::Bounds cameraEdgeWorldPositions;
  std::vector<MainMenuAI*> activeAI;
  int maxAI = 10;
  std::vector<std::string> keysList;

  using SpawnController::SpawnPrefab;
  engine::GameObject* SpawnPrefab(const std::string& id, engine::Vec3 position,
                                  engine::Rotation rotation, bool gameLoaded) override;
  void DisableObject(engine::GameObject& obj) override;
  // One step of the loop: a walker or two while there is room.
  void SpawnSome();

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine SpawnLoop();
};

}  // namespace game
