#pragma once

#include <memory>

#include "engine/scene/behaviour.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class DataController;
class StatisticsController;
class TaskController;
class TaskData;
class TextWobbleEffect;

// One entry of the task menu: the task's icon and name, its progress read from the statistics,
// the reward's picture and the claim button, usable exactly when the task can be claimed.
class TaskLabel : public engine::Behaviour {
 public:
  TaskController* taskController = nullptr;
  StatisticsController* statisticsController = nullptr;
  DataController* dataController = nullptr;
  engine::Image* icon = nullptr;
  engine::Image* claimIcon = nullptr;
  TextWobbleEffect* nameLabel = nullptr;
  TextWobbleEffect* amountLabel = nullptr;
  engine::Button* button = nullptr;
  TextWobbleEffect* buttonLabel = nullptr;
  bool init = false;
  std::shared_ptr<TaskData> task;

  // Shows `task` for good; an entry already showing one keeps it.
  void Set(const std::shared_ptr<TaskData>& value);
  void UpdateLabel();
  void ButtonClick();

 protected:
  void Awake() override;

 private:
  void FindParts();
  void ShowProgress(bool first);
};

}  // namespace game
