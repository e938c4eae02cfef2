#pragma once

#include <string>

#include "game/content/data_object.h"
#include "game/core/enums.h"

namespace game {

// A task with its reward.
class TaskData : public DataObject {
 public:
  ~TaskData() override;

  TaskType type = TaskType::Plant;
  // Plant or item the task counts; also the key of its name and icon.
  std::string itemID;
  int amount = 0;
  TaskReward rewardType = TaskReward::Pet;
  // Template id of the pet, farmer or item given.
  std::string rewardID;
  // Sprite name of the reward's picture; empty for none.
  std::string rewardIcon;
  int rewardAmount = 1;
  // The reward is claimed through the reward hook.
  bool adReward = false;
  // Set when the reward was taken; restored from the save, never authored.
  bool claimed = false;
};

}  // namespace game
