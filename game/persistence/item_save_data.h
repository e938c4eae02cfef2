#pragma once

#include "game/persistence/object_save_data.h"

namespace game {

// A pickup lying in the world.
class ItemSaveData : public ObjectSaveData {
 public:
  using ObjectSaveData::ObjectSaveData;
};

}  // namespace game
