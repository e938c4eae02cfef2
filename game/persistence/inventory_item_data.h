/*
 * Pairs an id with a count; SaveDataCheck drops entries whose id is empty.
 */
#pragma once

#include <cstdint>
#include <string>

namespace game {

// One inventory entry.
class InventoryItemData {
 public:
  InventoryItemData() = default;
  InventoryItemData(std::string id, int32_t amount) : id(std::move(id)), amount(amount) {}

  std::string id;
  int32_t amount = 0;
};

}  // namespace game
