/*
 * Steps through the plants controller's unlocked kinds on a panel that pauses the game while open.
 * NextPlant and PreviousPlant move an index and call NewPanel, which looks up that kind's data,
 * shows it and subscribes to its point changes, so each change redraws through UpdatePanel. Awake
 * has to run before Start, which returns at once without a panel.
 */
#include "game/field/plants_upgrades_controller.h"

#include "engine/engine.h"
#include "game/content/data_controller.h"
#include "game/content/plant_data.h"
#include "game/core/game_controller.h"
#include "game/field/plants_controller.h"
#include "game/presentation/panels/plant_upgrades_panel.h"

namespace game {

void PlantsUpgradesController::Awake() {
  gameController = gameObject().GetComponent<GameController>();
  plantsController = gameObject().GetComponent<PlantsController>();
  if (auto* data = scene().Find("DATA")) dataController = data->GetComponent<DataController>();
  if (auto* panel = scene().Find("PlantUpgradesPanel"))
    plantUpgradesPanel = panel->GetComponent<PlantUpgradesPanel>();
  // Points at the live list, so a kind unlocked later is counted on the next step.
  if (plantsController) unlockedPlants = &plantsController->unlockedPlants;
}

void PlantsUpgradesController::Start() {
  if (!plantUpgradesPanel) return;
  Show(false);
  NewPanel();
}

void PlantsUpgradesController::Show(bool value) {
  show = value;
  if (gameController) gameController->PauseGame(show);
  if (plantUpgradesPanel) plantUpgradesPanel->gameObject().SetActive(show);
  if (show) UpdatePanel();
}

void PlantsUpgradesController::ToggleShow() {
  Show(!show);
}

int PlantsUpgradesController::PlantCount() const {
  return unlockedPlants ? static_cast<int>(unlockedPlants->size()) : 0;
}

void PlantsUpgradesController::NewPanel() {
  // Only the shown kind tells the page about its points.
  pointsSubscription_.Reset();
  // Cleared before the lookup, so after an early return UpdatePanel can't redraw the previous
  // kind.
  plantData.reset();
  if (!dataController || PlantCount() == 0) return;
  if (currentPlant < 0 || currentPlant >= PlantCount()) currentPlant = 0;
  plantData = dataController->GetPlantData((*unlockedPlants)[currentPlant]);
  if (!plantData) return;
  if (plantUpgradesPanel) plantUpgradesPanel->SetPanel(*plantData);
  pointsSubscription_ = plantData->onUnlockPointsChange.Subscribe([this] { UpdatePanel(); });
}

void PlantsUpgradesController::UpdatePanel() {
  if (plantUpgradesPanel && plantData) plantUpgradesPanel->SetPanel(*plantData);
}

void PlantsUpgradesController::NextPlant() {
  const int count = PlantCount();
  if (count == 0) return;
  // Wraps past the end: with three kinds, index 2 goes to 0.
  currentPlant = currentPlant + 1 >= count ? 0 : currentPlant + 1;
  NewPanel();
}

void PlantsUpgradesController::PreviousPlant() {
  const int count = PlantCount();
  if (count == 0) return;
  // Wraps the other way: with three kinds, index 0 goes to 2.
  currentPlant = currentPlant - 1 < 0 ? count - 1 : currentPlant - 1;
  NewPanel();
}

}  // namespace game
