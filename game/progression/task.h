#pragma once

#include <string>

#include "game/core/enums.h"

namespace game {

// The current-task tracker: an amount still missing of one kind of event, and its pay.
class Task {
 public:
  Task(TaskType type, std::string itemID, float requiredAmount, int rewardMoney, float rewardXp)
      : type(type),
        itemID(std::move(itemID)),
        requiredAmount(requiredAmount),
        rewardMoney(rewardMoney),
        rewardXp(rewardXp) {}

  TaskType type;
  std::string itemID;
  float requiredAmount;
  int rewardMoney;
  float rewardXp;

  // True when nothing is missing any more.
  bool DoTask(float amount) {
    requiredAmount -= amount;
    return requiredAmount <= 0;
  }
};

}  // namespace game
