#include "game/progression/task_controller.h"

#include "engine/engine.h"
#include "game/core/experience_component.h"
#include "game/core/game_controller.h"
#include "game/core/money_component.h"

namespace game {

void TaskController::Awake() {
  gameController = gameObject().GetComponent<GameController>();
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
