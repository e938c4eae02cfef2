#pragma once

#include "game/persistence/object_save_data.h"

namespace game {

// A hired farmer.
class FarmerSaveData : public ObjectSaveData {
 public:
  using ObjectSaveData::ObjectSaveData;
};

}  // namespace game
