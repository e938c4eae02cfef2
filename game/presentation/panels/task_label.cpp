/*
 * Binds one row to a task, draws it, and passes a press of its button to the task controller. The
 * parts are looked up once, by whichever of Awake and Set runs first. Set draws the whole row;
 * UpdateLabel later redraws just the progress, the button state and the button text.
 */
#include "game/presentation/panels/task_label.h"

#include "engine/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/content/data_controller.h"
#include "game/content/task_data.h"
#include "game/persistence/statistics_controller.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/panels/panel_icon.h"
#include "game/progression/task_controller.h"

namespace game {

namespace {
template <class T>
T* PartOn(engine::GameObject& root, const char* path) {
  engine::GameObject* part = root.Find(path);
  return part ? part->GetComponent<T>() : nullptr;
}
}  // namespace

void TaskLabel::Awake() {
  FindParts();
}

void TaskLabel::FindParts() {
  // The flag goes up before the lookups, so a second call neither searches again nor adds a second
  // click listener. A part missing the first time is not looked for again.
  if (init) return;
  init = true;
  if (auto* controller = scene().Find("GameController")) {
    taskController = controller->GetComponent<TaskController>();
    statisticsController = controller->GetComponent<StatisticsController>();
  }
  if (auto* data = scene().Find("DATA")) dataController = data->GetComponent<DataController>();
  engine::GameObject& root = gameObject();
  icon = PartOn<engine::Image>(root, "Icon");
  claimIcon = PartOn<engine::Image>(root, "ClaimIcon");
  nameLabel = PartOn<TextWobbleEffect>(root, "Name/Label");
  amountLabel = PartOn<TextWobbleEffect>(root, "Amount/Label");
  button = PartOn<engine::Button>(root, "Button");
  buttonLabel = PartOn<TextWobbleEffect>(root, "Button/LabelArea/Label");
  if (button) Listen(button->onClick, [this] { ButtonClick(); });
}

void TaskLabel::Set(const std::shared_ptr<TaskData>& value) {
  if (task || !value) return;
  // Needed when Set runs before Awake: without the parts the texts would be skipped, and the bound
  // task would then stop a later Set from filling them in.
  FindParts();
  task = value;
  PanelIcon::Show(claimIcon, task->rewardIcon);
  if (nameLabel) nameLabel->SetLabelTextWithLocalization(task->adReward ? "watch_ad" : task->id);
  PanelIcon::Show(icon, dataController ? dataController->GetIcon(task->itemID) : "");
  ShowProgress(true);
}

void TaskLabel::UpdateLabel() {
  if (task) ShowProgress(false);
}

void TaskLabel::ShowProgress(bool first) {
  // This value stands for tasks with amount 0, which can be claimed at once, and for claimed ones,
  // which cannot.
  bool claimable = !task->claimed;
  if (!task->claimed && task->amount != 0) {
    const int count =
        statisticsController ? statisticsController->GetAmount(task->type, task->itemID) : 0;
    // Not capped: twelve of ten shows as 12/10.
    if (amountLabel)
      amountLabel->SetLabelText(std::to_string(count) + "/" + std::to_string(task->amount));
    // With an amount of 10, a count of 9 leaves the button disabled and 10 enables it.
    claimable = count >= task->amount;
  } else if (amountLabel) {
    // Reached by claimed tasks and by those with amount 0, so a claimed task loses its "10/10".
    amountLabel->SetLabelText(first ? "" : " ");
  }
  if (button) button->SetInteractable(claimable);
  if (buttonLabel)
    buttonLabel->SetLabelTextWithLocalization(task->claimed    ? "claimed"
                                              : task->adReward ? "watch"
                                                               : "claim");
}

void TaskLabel::ButtonClick() {
  // Nothing is redrawn here; the row follows the claim at the next UpdateLabel.
  if (taskController && task) taskController->ClaimTaskReward(task);
}

}  // namespace game
