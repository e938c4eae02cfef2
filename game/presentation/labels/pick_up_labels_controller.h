#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "game/content/item_data.h"

namespace game {

class DataController;
class PickUpLabel;

// The queue of pick-up lines ("Carrot 2 (7)"): one line every two seconds, on a steady beat,
// shown on the interface's "PickUpLabelsPanel" from a pool of lines.
class PickUpLabelsController : public engine::Behaviour {
 public:
  struct PickUpLabelContent {
    std::shared_ptr<ItemData> itemData;
    int amount = 0;
    int totalAmount = 0;
  };
  // Makes a new line under the panel (the scene's line template).
  using LabelFactory = std::function<PickUpLabel&(engine::GameObject& parent)>;

  DataController* dataController = nullptr;
  engine::GameObject* parent = nullptr;
  LabelFactory makeLabel;
  std::vector<PickUpLabel*> labelsPool;
  float time = 0;
  float timeBetweenLabels = 2;
  std::deque<PickUpLabelContent> labelsQueue;

  // Merges into a queued line of the same item; an item the content lacks is ignored.
  void AddLabelToShow(const std::string& itemID, int amount, int totalAmount);
  // A faded line returns itself.
  void LabelDeactivate(PickUpLabel* label);

  const std::deque<PickUpLabelContent>& Queue() const { return labelsQueue; }
  // The line shown most recently, or null before the first one.
  const PickUpLabelContent* LastShown() const { return shown_ ? &lastShown_ : nullptr; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ShowLabel(const PickUpLabelContent& content);

  PickUpLabelContent lastShown_;
  bool shown_ = false;
};

}  // namespace game
