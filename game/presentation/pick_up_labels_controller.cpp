/*
 * Queues pick-up lines and releases them on a timer: AddLabelToShow merges or appends, and Update
 * moves the front line to lastShown_.
 */
#include "game/presentation/pick_up_labels_controller.h"

#include "engine/engine.h"
#include "game/core/data_controller.h"

namespace game {

void PickUpLabelsController::Awake() {
  if (auto* data = scene().Find("DATA")) dataController_ = data->GetComponent<DataController>();
}

void PickUpLabelsController::AddLabelToShow(const std::string& itemID, int amount,
                                            int totalAmount) {
  for (auto& queued : labelsQueue_) {
    if (queued.itemData && queued.itemData->id == itemID) {
      // Amounts add up while the total is replaced: a queued 2 (7) followed by 3 with a total of
      // 10 becomes 5 (10).
      queued.amount += amount;
      queued.totalAmount = totalAmount;
      return;
    }
  }
  if (!dataController_) return;
  auto item = dataController_->GetItemData(itemID);
  if (!item) return;
  labelsQueue_.push_back({std::move(item), amount, totalAmount});
}

void PickUpLabelsController::Update() {
  time_ += engine().time().deltaTime;
  if (time_ < timeBetweenLabels) return;
  if (!labelsQueue_.empty()) {
    lastShown_ = std::move(labelsQueue_.front());
    labelsQueue_.pop_front();
    shown_ = true;
  }
  // Subtracting keeps the remainder, so 2.1 seconds carry 0.1 over. This also happens with an
  // empty queue, so a new line may wait for the current interval to end.
  time_ -= timeBetweenLabels;
}

}  // namespace game
