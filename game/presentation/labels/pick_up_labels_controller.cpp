/*
 * Queues picked-up items and shows at most one per beat. AddLabelToShow fills the queue, Update
 * takes its front entry, and ShowLabel reuses an idle line or builds one; the line comes back
 * through LabelDeactivate once faded.
 */
#include "game/presentation/labels/pick_up_labels_controller.h"

#include "engine/engine.h"
#include "game/content/data_controller.h"
#include "game/presentation/labels/pick_up_label.h"

namespace game {

void PickUpLabelsController::Awake() {
  if (auto* data = scene().Find("DATA")) dataController = data->GetComponent<DataController>();
  if (!parent) parent = scene().Find("PickUpLabelsPanel");
}

void PickUpLabelsController::AddLabelToShow(const std::string& itemID, int amount,
                                            int totalAmount) {
  for (auto& queued : labelsQueue) {
    if (queued.itemData && queued.itemData->id == itemID) {
      // Amounts add up while the total is replaced: 2 (5) followed by 3 (8) becomes 5 (8).
      queued.amount += amount;
      queued.totalAmount = totalAmount;
      return;
    }
  }
  if (!dataController) return;
  auto item = dataController->GetItemData(itemID);
  if (!item) return;
  labelsQueue.push_back({std::move(item), amount, totalAmount});
}

void PickUpLabelsController::Update() {
  time += engine().time().deltaTime;
  if (time < timeBetweenLabels) return;
  if (!labelsQueue.empty()) {
    lastShown_ = std::move(labelsQueue.front());
    labelsQueue.pop_front();
    shown_ = true;
    ShowLabel(lastShown_);
  }
  // Subtracting keeps the remainder, so 2.1 leaves 0.1 for the next beat. An empty queue uses up
  // its beat too, so a new item may wait almost two seconds.
  time -= timeBetweenLabels;
}

void PickUpLabelsController::ShowLabel(const PickUpLabelContent& content) {
  PickUpLabel* label = nullptr;
  if (!labelsPool.empty()) {
    label = labelsPool.back();
    labelsPool.pop_back();
  } else if (makeLabel && parent) {
    label = &makeLabel(*parent);
    // Without this link the line could not return itself to the pool.
    label->pickUpLabelsController = this;
  }
  if (!label || !content.itemData) return;
  label->gameObject().SetActive(true);
  label->Show(*content.itemData, content.amount, content.totalAmount);
}

void PickUpLabelsController::LabelDeactivate(PickUpLabel* label) {
  labelsPool.push_back(label);
}

}  // namespace game
