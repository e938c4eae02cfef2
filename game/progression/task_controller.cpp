#include "game/progression/task_controller.h"

#include "engine/engine.h"
#include "game/content/data_controller.h"
#include "game/content/task_data.h"
#include "game/core/experience_component.h"
#include "game/core/game_controller.h"
#include "game/core/money_component.h"
#include "game/core/start_order.h"
#include "game/creatures/farmers_controller.h"
#include "game/creatures/pets_controller.h"
#include "game/items/items_controller.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/panels/tasks_menu.h"
#include "game/progression/ads_controller.h"

namespace game {

void TaskController::Awake() {
  SetStartOrder(start_order::kTasks);
  gameController = gameObject().GetComponent<GameController>();
  adsController = gameObject().GetComponent<AdsController>();
  itemsController = gameObject().GetComponent<ItemsController>();
  petsController = gameObject().GetComponent<PetsController>();
  farmersController = gameObject().GetComponent<FarmersController>();
  if (auto* data = scene().Find("DATA")) dataController = data->GetComponent<DataController>();
  if (auto* panel = scene().Find("TaskPanel")) tasksMenu = panel->GetComponent<TasksMenu>();
  auto* components = scene().Find("GameComponents");
  if (!components) return;
  moneyComponent = components->GetComponent<MoneyComponent>();
  if (moneyComponent) {
    Listen(moneyComponent->onMoneyUpdate, [this](uint64_t, int32_t change) {
      if (change > 0) DoTask(TaskType::EarnMoney, "", static_cast<float>(change));
    });
  }
  if (auto* experience = components->GetComponent<ExperienceComponent>()) {
    Listen(experience->onExperienceChange,
           [this](float, float change, int, float) { DoTask(TaskType::GetXP, "", change); });
    Listen(experience->onLevelChange, [this](int, int levelsGained) {
      DoTask(TaskType::LevelUp, "", static_cast<float>(levelsGained));
    });
  }
}

void TaskController::Start() {
  if (!dataController || !SaveLoadController::instance) return;
  // Ids the content does not know stay in the save (a newer content may know them) and mark
  // nothing here.
  for (const std::string& id : SaveLoadController::instance->saveData->completedTasks) {
    for (const auto& task : dataController->taskData) {
      if (task->id == id) task->claimed = true;
    }
  }
}

void TaskController::ClaimTaskReward(const std::shared_ptr<TaskData>& task) {
  if (!task || task->claimed) return;
  taskData = task;
  if (!task->adReward || !adsController) {
    ReceiveReward();
  } else {
    adsController->ShowRewardedBreak([this] { ReceiveReward(); });
  }
}

SpawnController* TaskController::SpawnerFor(TaskReward reward) const {
  switch (reward) {
    case TaskReward::Pet:
      return petsController;
    case TaskReward::Farmer:
      return farmersController;
    case TaskReward::Item:
      return itemsController;
    case TaskReward::Money:
      break;
  }
  return nullptr;
}

void TaskController::ReceiveReward() {
  if (!taskData || taskData->claimed) return;
  SpawnController* spawner = SpawnerFor(taskData->rewardType);
  if (taskData->rewardType != TaskReward::Money && !spawner) {
    // Nothing in this scene could hand the reward out: the task stays open rather than be
    // marked paid.
    engine().log().Warning("No spawner for the reward of task " + taskData->id);
    return;
  }
  taskData->claimed = true;
  if (SaveLoadController::instance)
    SaveLoadController::instance->saveData->completedTasks.push_back(taskData->id);
  if (spawner) {
    spawner->SpawnPrefab(taskData->rewardID, taskData->rewardAmount, GameController::levelBounds);
  } else if (moneyComponent) {
    moneyComponent->AddMoney(static_cast<int32_t>(taskData->rewardAmount));
  }
  if (tasksMenu) tasksMenu->UpdateTaskLabels();
}

void TaskController::DoTask(TaskType taskType, const std::string& itemID, float amount) {
  if (!currentTask || currentTask->type != taskType || currentTask->itemID != itemID) return;
  // Pays once, on the event that completes the task. Paying on every later event as well
  // would pay without end, and a money task would feed itself from its own reward.
  const bool wasOpen = currentTask->requiredAmount > 0;
  if (!currentTask->DoTask(amount) || !wasOpen) return;
  // Copies: paying raises money and experience events that feed this same tracker again.
  const float rewardXp = currentTask->rewardXp;
  const int rewardMoney = currentTask->rewardMoney;
  if (gameController) gameController->ReceiveExperiencePoints({0, 0, 0}, rewardXp);
  if (moneyComponent) moneyComponent->AddMoney(static_cast<int32_t>(rewardMoney));
}

}  // namespace game
