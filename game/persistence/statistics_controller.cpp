/*
 * Looks up how far a plant or item count has come, in the statistics object that Start takes from
 * the save/load controller. Without that controller every count reads as zero.
 */
#include "game/persistence/statistics_controller.h"

#include "game/persistence/save_load_controller.h"

namespace game {

void StatisticsController::Start() {
  if (SaveLoadController::instance) {
    statisticsData = SaveLoadController::instance->statisticsData;
  }
}

int32_t StatisticsController::GetAmount(TaskType type, const std::string& id) const {
  if (!statisticsData) return 0;
  switch (type) {
    case TaskType::Plant:
      return statisticsData->plantsPlanted.Get(id);
    case TaskType::Collect:
      return statisticsData->itemsAmount.Get(id);
    default:
      return 0;
  }
}

}  // namespace game
