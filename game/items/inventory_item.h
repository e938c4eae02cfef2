#pragma once

#include <string>

#include "engine/core/event.h"
#include "game/core/enums.h"

namespace game {

// One stock entry of the inventory: how many the player holds of an item, and its kind.
class InventoryItem {
 public:
  InventoryItem(std::string id, int amount, ItemType itemType);
  InventoryItem(const InventoryItem&) = delete;
  InventoryItem& operator=(const InventoryItem&) = delete;

  std::string id;
  ItemType itemType;
  // New amount and the difference to the old one.
  engine::Event<int, int> onAmountChange;

  int Amount() const { return amount_; }
  void SetAmount(int amount);

 private:
  int amount_ = 0;
};

}  // namespace game
