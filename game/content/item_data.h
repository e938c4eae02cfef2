#pragma once

#include <string>

#include "game/content/data_object.h"
#include "game/core/enums.h"

namespace game {

// An item: a crop, fertiliser, honey, a coin, a creature's icon record.
class ItemData : public DataObject {
 public:
  ~ItemData() override;

  // Sprite name of the icon in panels, labels and buttons; empty for none.
  std::string guiSprite;
  // The inventory files the item under this kind.
  ItemType type = ItemType::Food;
  // Coins paid when a pickup of this id is collected; 0 or less pays nothing.
  int value = 0;
};

}  // namespace game
