#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"

namespace game {

class DataController;
class InventoryController;

// The phone's bag page: a line for every item the player holds (its picture, name and amount),
// in the order the items were first owned, or a note that the bag is empty. Redrawn when the
// page opens and whenever an amount changes while it is open.
class InventoryPage : public engine::Behaviour {
 public:
  // Builds one more line under the list's content, with the children "Icon", "Name" and
  // "Amount".
  using RowFactory = std::function<engine::GameObject&(engine::GameObject& content)>;

  InventoryController* inventory = nullptr;
  DataController* dataController = nullptr;
  // "Scroll View/Viewport/Content" and the note "Empty".
  engine::GameObject* rowsParent = nullptr;
  engine::GameObject* emptyNote = nullptr;
  std::vector<engine::GameObject*> rows;
  RowFactory makeRow;
  float rowSpacing = 56;

  void Refresh();
  // The ids on the shown lines, top to bottom.
  const std::vector<std::string>& ShownItems() const { return shown_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Fill(engine::GameObject& row, const std::string& id, int amount);

  std::vector<engine::Subscription> watched_;
  std::vector<std::string> shown_;
  size_t knownEntries_ = 0;
  bool dirty_ = true;
};

}  // namespace game
