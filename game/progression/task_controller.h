#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/behaviour.h"
#include "game/core/enums.h"
#include "game/progression/task.h"

namespace game {

class AdsController;
class DataController;
class GameController;
class MoneyComponent;
class SpawnController;
class TaskData;
class TasksMenu;

// Pays the rewards of the content's tasks when the player claims them (pets, farmers or items
// into the field, or money) and keeps them claimed for the slot; also feeds game events
// (planted, collected, grown, money, experience, levels) to the current task, which pays money
// and experience when its amount is used up.
class TaskController : public engine::Behaviour {
 public:
  GameController* gameController = nullptr;
  AdsController* adsController = nullptr;
  // The spawners the rewards go to. Pets and farmers join the scene with their own spawners,
  // which set these; without one, such a task cannot be claimed yet (and says so).
  SpawnController* petsController = nullptr;
  SpawnController* itemsController = nullptr;
  SpawnController* farmersController = nullptr;
  DataController* dataController = nullptr;
  MoneyComponent* moneyComponent = nullptr;
  std::optional<Task> currentTask;
  TasksMenu* tasksMenu = nullptr;
  // The task whose claim is under way.
  std::shared_ptr<TaskData> taskData;

  // The claim button of a task entry: pays a task not yet claimed, through the reward hook when
  // the task asks for it. Progress is the entry's business.
  void ClaimTaskReward(const std::shared_ptr<TaskData>& task);
  void DoTask(TaskType taskType, const std::string& itemID, float amount);

 protected:
  void Awake() override;
  // Marks the slot's claimed tasks, before the task menu first fills its entries.
  void Start() override;

 private:
  void ReceiveReward();
  SpawnController* SpawnerFor(TaskReward reward) const;
};

}  // namespace game
