#pragma once

#include "game/items/item.h"

namespace game {

// A pickup that pets eat.
class Food : public Item {
 public:
  // A pet reached it: pays out as if collected, whether or not it may be picked up yet.
  void Eat();
};

}  // namespace game
