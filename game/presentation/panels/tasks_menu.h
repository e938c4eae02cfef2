#pragma once

#include <functional>
#include <vector>

#include "game/presentation/menus/gui_panel.h"

namespace engine {
class GameObject;
}

namespace game {

class TaskLabel;
class TutorialController;

// The task menu, "TaskPanel": one entry per task of the content, in table order, each with its
// progress and its claim button.
class TasksMenu : public GUIPanel {
 public:
  // One more entry like the first, under the list's content (the scene's template).
  using LabelFactory = std::function<TaskLabel&(engine::GameObject& content)>;

  TaskLabel* taskLabelPrefab = nullptr;
  engine::GameObject* taskLabelsParent = nullptr;
  std::vector<TaskLabel*> taskLabels;
  LabelFactory makeLabel;
  // The list stacks its entries from the top, this far apart (canvas units).
  float rowSpacing = 90;
  TutorialController* tutorialController = nullptr;

  void OpenMenu() override;
  void UpdateTaskLabels();

 protected:
  void SetUp() override;
};

}  // namespace game
