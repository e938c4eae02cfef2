#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/math/vec.h"
#include "engine/scene/behaviour.h"

namespace game {

class AdsController;
class ExperienceComponent;
class FloatContainer;
class InventoryController;
class LabelsController;
class MoneyComponent;

// The hub of play on "GameController": turns gains into experience, pauses, announces the start
// of play and keeps the slot's level log.
class GameController : public engine::Behaviour {
 public:
  static constexpr engine::Bounds kDefaultLevelBounds{{0, 0, 0}, {8, 5, 0}};
  // The field's extent in world units, centred on the origin; the grid sets its half-size.
  // Back to the default whenever a game controller is made.
  static inline engine::Bounds levelBounds = kDefaultLevelBounds;

  GameController();

  MoneyComponent* moneyComponent = nullptr;
  ExperienceComponent* experienceComponent = nullptr;
  LabelsController* labelsController = nullptr;
  InventoryController* inventoryController = nullptr;
  AdsController* adsController = nullptr;
  bool paused = false;
  // The content's very container, so that upgrades of it apply at once.
  std::shared_ptr<FloatContainer> xpMultiplier;
  bool gameStart = false;
  engine::Event<> onGameStart;

  // The single entry for experience gains.
  void ReceiveExperiencePoints(engine::Vec3 position, float xp);
  void PauseGame(bool pause);
  // Called for every plant spawned: the first one starts play.
  void PlantBuild();
  // Takes one fertiliser from the inventory.
  bool UsePoop();
  void OnLevelChange(int level, int levelUpCount);
  // Appends a line to "game.log" in the current slot's folder.
  void WriteToTextFile(const std::string& line);

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace game
