/*
 * Both lookups ask the save controller anew on each call; the pointers returned stay owned by it
 * and may be null.
 */
#include "game/core/current_records.h"

#include "game/persistence/save_load_controller.h"

namespace game {

SaveData* CurrentRecords::Save() {
  auto* saves = SaveLoadController::instance;
  return saves ? saves->saveData.get() : nullptr;
}

StatisticsData* CurrentRecords::Statistics() {
  auto* saves = SaveLoadController::instance;
  return saves ? saves->statisticsData.get() : nullptr;
}

}  // namespace game
