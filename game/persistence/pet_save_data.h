#pragma once

#include <cstdint>

#include "game/persistence/object_save_data.h"

namespace game {

// A pet (and, through the bee's record, a bee).
class PetSaveData : public ObjectSaveData {
 public:
  PetSaveData() = default;
  PetSaveData(std::string id, engine::Vec3 position, engine::Rotation rotation, bool hungry,
              int32_t foodEaten)
      : ObjectSaveData(std::move(id), position, rotation), hungry(hungry), foodEaten(foodEaten) {}

  bool hungry = false;
  int32_t foodEaten = 0;
};

}  // namespace game
