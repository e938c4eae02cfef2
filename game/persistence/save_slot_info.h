#pragma once

#include "engine/core/date_time.h"

namespace game {

// A used slot of the slot table: when it was last saved.
class SaveSlotInfo {
 public:
  engine::DateTime saveDate;
};

}  // namespace game
