#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/scene/behaviour.h"
#include "game/core/item_data.h"

namespace game {

class DataController;

// The queue of pick-up lines in the interface ("Carrot 2 (7)"): one line every two seconds.
class PickUpLabelsController : public engine::Behaviour {
 public:
  struct PickUpLabelContent {
    std::shared_ptr<ItemData> itemData;
    int amount = 0;
    int totalAmount = 0;
  };

  float timeBetweenLabels = 2;

  // Merges into a queued line of the same item; an item the content lacks is ignored.
  void AddLabelToShow(const std::string& itemID, int amount, int totalAmount);

  const std::deque<PickUpLabelContent>& Queue() const { return labelsQueue_; }
  // The line shown most recently, or null before the first one.
  const PickUpLabelContent* LastShown() const { return shown_ ? &lastShown_ : nullptr; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  DataController* dataController_ = nullptr;
  float time_ = 0;
  std::deque<PickUpLabelContent> labelsQueue_;
  PickUpLabelContent lastShown_;
  bool shown_ = false;
};

}  // namespace game
