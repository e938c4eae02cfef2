/*
 * Holds one amount and reports each write, even one that changes nothing, with a difference of 0.
 */
#include "game/items/inventory_item.h"

namespace game {

InventoryItem::InventoryItem(std::string id, int amount, ItemType itemType)
    : id(std::move(id)), itemType(itemType) {
  SetAmount(amount);
}

void InventoryItem::SetAmount(int amount) {
  const int old = amount_;
  // Stored before the event, so a listener that reads Amount() sees the new value.
  amount_ = amount;
  onAmountChange.Raise(amount_, amount_ - old);
}

}  // namespace game
