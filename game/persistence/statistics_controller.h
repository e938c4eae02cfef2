#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/behaviour.h"
#include "game/core/enums.h"
#include "game/persistence/statistics_data.h"

namespace game {

// The read side of the statistics for tasks: how far a task's count has come.
class StatisticsController : public engine::Behaviour {
 public:
  // Plant: plants of `id` planted; Collect: pickups of `id` collected; 0 for every other task
  // type, for an id never counted, and before the first frame.
  int32_t GetAmount(TaskType type, const std::string& id) const;

  std::shared_ptr<StatisticsData> statisticsData;

 protected:
  void Start() override;
};

}  // namespace game
