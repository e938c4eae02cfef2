#pragma once

#include <optional>
#include <string>

#include "engine/scene/behaviour.h"
#include "game/core/enums.h"
#include "game/progression/task.h"

namespace game {

class GameController;
class MoneyComponent;

// Feeds game events (planted, collected, grown, money, experience, levels) to the current
// task, which pays money and experience when its amount is used up.
class TaskController : public engine::Behaviour {
 public:
  GameController* gameController = nullptr;
  MoneyComponent* moneyComponent = nullptr;
  std::optional<Task> currentTask;

  void DoTask(TaskType taskType, const std::string& itemID, float amount);

 protected:
  void Awake() override;
};

}  // namespace game
