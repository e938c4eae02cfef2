/*
 * Connects the components that take part in play. Awake finds them and subscribes to level
 * changes, and Start then pushes the saved experience through the experience component. Later
 * gains enter by ReceiveExperiencePoints, which scales them and shows a label, while level-ups
 * come back through OnLevelChange and end as lines in the slot's log.
 */
#include "game/core/game_controller.h"

#include <cmath>
#include <exception>
#include <fstream>

#include "engine/engine.h"
#include "game/content/data_controller.h"
#include "game/core/experience_component.h"
#include "game/core/money_component.h"
#include "game/core/utils.h"
#include "game/items/inventory_controller.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/labels/labels_controller.h"
#include "game/progression/ads_controller.h"

namespace game {

GameController::GameController() {
  // The bounds are static and outlive the controller, so a size set during an earlier game would
  // otherwise carry over.
  levelBounds = kDefaultLevelBounds;
}

void GameController::Awake() {
  if (auto* data = scene().Find("DATA")) {
    if (auto* dataController = data->GetComponent<DataController>()) {
      if (dataController->gameData) xpMultiplier = dataController->gameData->xpMultiplier;
    }
  }
  // Without content a default container stands in, because gains read the multiplier without a
  // null check.
  if (!xpMultiplier) xpMultiplier = std::make_shared<FloatContainer>();
  if (auto* components = scene().Find("GameComponents")) {
    experienceComponent = components->GetComponent<ExperienceComponent>();
    moneyComponent = components->GetComponent<MoneyComponent>();
  }
  labelsController = gameObject().GetComponent<LabelsController>();
  inventoryController = gameObject().GetComponent<InventoryController>();
  adsController = gameObject().GetComponent<AdsController>();
  if (experienceComponent) {
    Listen(experienceComponent->onLevelChange,
           [this](int level, int levelUpCount) { OnLevelChange(level, levelUpCount); });
  }
}

void GameController::Start() {
  auto* saves = SaveLoadController::instance;
  if (!experienceComponent || !saves) return;
  // Storing the saved value again looks idle, but it runs the level check and announces the state
  // with a change of 0.
  experienceComponent->SetExperience(saves->saveData->newSave ? 0.0f : saves->saveData->experience);
}

void GameController::ReceiveExperiencePoints(engine::Vec3 position, float xp) {
  const float bonus =
      adsController && adsController->multiplierBonus ? adsController->multiplier : 1.0f;
  // With a multiplier of 1.5, 10 xp and a bonus of 2, the gain is 30.
  const float gain = xpMultiplier->value * xp * bonus;
  // An exception from a listener or the label is logged and goes no further. Experience is added
  // first, so a failing label does not cost the player the gain.
  try {
    if (experienceComponent)
      experienceComponent->SetExperience(experienceComponent->Experience() + gain);
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const float shown = std::nearbyint(gain * 100.0f) / 100.0f;
    // Only the label is rounded, to two decimals: 1.234 shows as 1.23 while the full gain is
    // stored.
    if (labelsController)
      labelsController->ShowLabel(Utils::GetCachedPostfixFloatString("xp", shown), position);
  } catch (const std::exception& failure) {
    engine().log().Error(failure.what());
  }
}

void GameController::PauseGame(bool pause) {
  paused = pause;
  // A time scale of 0 stops scaled time, and resuming sets it to 1 whatever it was before.
  engine().time().timeScale = pause ? 0.0f : 1.0f;
}

void GameController::PlantBuild() {
  if (gameStart) return;
  // Set before the event, so a listener that spawns a plant does not raise it again.
  gameStart = true;
  onGameStart.Raise();
}

bool GameController::UsePoop() {
  return inventoryController && inventoryController->RemoveItem("poop", 1);
}

void GameController::OnLevelChange(int level, int levelUpCount) {
  // Reports with a count of 0, at start and at the cap, are no level-ups and stay out of the log.
  if (levelUpCount <= 0) return;
  auto* saves = SaveLoadController::instance;
  const uint64_t playTime = saves ? saves->GetCurrentPlayTime() : 0;
  const uint64_t money = moneyComponent ? moneyComponent->GetMoney() : 0;
  WriteToTextFile("Reached Level " + std::to_string(level) + " --- Time Player played: " +
                  std::to_string(playTime) + " --- Money player had: " + std::to_string(money));
}

void GameController::WriteToTextFile(const std::string& line) {
  auto* saves = SaveLoadController::instance;
  if (!saves) return;
  const std::string path = saves->GetSaveSlotPath() + "/game.log";
  // Append mode keeps earlier lines and creates the file if needed.
  std::ofstream file(path, std::ios::app);
  if (!file) {
    engine().log().Error("Couldn't write to " + path);
    return;
  }
  file << line << '\n';
}

}  // namespace game
