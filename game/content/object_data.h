#pragma once

#include <string>

#include "game/content/data_object.h"

namespace game {

// A buildable world object.
class ObjectData : public DataObject {
 public:
  ~ObjectData() override;

  int cost = 10;
  // Level from which the shop offers it; a negative level hides it from the shop.
  int unlockLevel = 0;
  // Sprite name of the icon; empty for none.
  std::string guiSprite;
};

}  // namespace game
