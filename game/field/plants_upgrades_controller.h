#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"

namespace game {

class DataController;
class GameController;
class PlantData;
class PlantUpgradesPanel;
class PlantsController;

// The plant upgrade page: opens over the paused game, steps through the plant kinds on offer
// and keeps the page up to date while the shown kind's points change.
class PlantsUpgradesController : public engine::Behaviour {
 public:
  GameController* gameController = nullptr;
  PlantsController* plantsController = nullptr;
  DataController* dataController = nullptr;
  PlantUpgradesPanel* plantUpgradesPanel = nullptr;
  bool show = false;
  // The plants controller's very list.
  const std::vector<std::string>* unlockedPlants = nullptr;
  int currentPlant = 0;
  std::shared_ptr<PlantData> plantData;

  void ToggleShow();
  void Show(bool value);
  void NextPlant();
  void PreviousPlant();
  void NewPanel();
  void UpdatePanel();

 protected:
  void Awake() override;
  void Start() override;

 private:
  int PlantCount() const;
  engine::Subscription pointsSubscription_;
};

}  // namespace game
