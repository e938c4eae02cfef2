#pragma once

#include <cstdint>

#include "game/persistence/object_save_data.h"

namespace game {

// A built sign, with the plant it shows.
class SignSaveData : public ObjectSaveData {
 public:
  SignSaveData() = default;
  SignSaveData(std::string id, engine::Vec3 position, engine::Rotation rotation, int32_t plantID)
      : ObjectSaveData(std::move(id), position, rotation), plantID(plantID) {}

  int32_t plantID = 0;
};

}  // namespace game
