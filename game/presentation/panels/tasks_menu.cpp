/*
 * Builds the task rows from the content table in SetUp and refreshes their progress each time the
 * menu opens. Both steps share taskLabels, which SetUp fills and UpdateTaskLabels walks.
 */
#include "game/presentation/panels/tasks_menu.h"

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/content/data_controller.h"
#include "game/presentation/panels/task_label.h"
#include "game/progression/tutorial_controller.h"

namespace game {

void TasksMenu::SetUp() {
  GUIPanel::SetUp();
  if (auto* controller = scene().Find("GameController"))
    tutorialController = controller->GetComponent<TutorialController>();
  auto* dataObject = scene().Find("DATA");
  auto* data = dataObject ? dataObject->GetComponent<DataController>() : nullptr;
  if (!data || !taskLabelPrefab) return;
  for (const auto& task : data->taskData) {
    // The first task takes the row already in the scene, and later ones need the factory and a
    // parent. With three tasks and no factory the list ends after the first.
    TaskLabel* label = taskLabels.empty()              ? taskLabelPrefab
                       : makeLabel && taskLabelsParent ? &makeLabel(*taskLabelsParent)
                                                       : nullptr;
    if (!label) break;
    label->Set(task);
    taskLabels.push_back(label);
  }
  if (!taskLabels.empty()) {
    firstSelectedObject = taskLabels.front()->button;
  } else {
    taskLabelPrefab->gameObject().SetActive(false);
  }
  if (taskLabelsParent) {
    // The height follows the rows made, not the tasks in the table: 5 rows at a spacing of 90 give
    // 450.
    if (auto* rect = taskLabelsParent->GetComponent<engine::RectTransform>())
      rect->sizeDelta.y = static_cast<float>(taskLabels.size()) * rowSpacing;
  }
}

void TasksMenu::OpenMenu() {
  GUIPanel::OpenMenu();
  UpdateTaskLabels();
  if (tutorialController) tutorialController->OnTaskMenu();
}

void TasksMenu::UpdateTaskLabels() {
  for (TaskLabel* label : taskLabels)
    label->UpdateLabel();
}

}  // namespace game
