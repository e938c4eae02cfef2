/*
 * Adds an age in whole seconds to the base record; SaveDataCheck sets a negative one read from
 * disk to 0.
 */
#pragma once

#include <cstdint>

#include "game/persistence/object_save_data.h"

namespace game {

// A bug wandering the field.
class BugSaveData : public ObjectSaveData {
 public:
  BugSaveData() = default;
  BugSaveData(std::string id, engine::Vec3 position, engine::Rotation rotation,
              int32_t secondsAlive)
      : ObjectSaveData(std::move(id), position, rotation), secondsAlive(secondsAlive) {}

  int32_t secondsAlive = 0;
};

}  // namespace game
