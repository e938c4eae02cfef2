/*
 * Extends the pet record with the beehive's cell, stored as two plain integers and joined into a
 * vector on request; a default-made bee points at cell (0, 0).
 */
#pragma once

#include "engine/math/vec_int.h"
#include "game/persistence/pet_save_data.h"

namespace game {

// A bee, which remembers the grid cell of its beehive.
class BeeSaveData : public PetSaveData {
 public:
  BeeSaveData() = default;
  // The id is taken by value and moved on down to the base record.
  BeeSaveData(std::string id, engine::Vec3 position, engine::Rotation rotation, bool hungry,
              int32_t foodEaten, int32_t beehivePositionX, int32_t beehivePositionY)
      : PetSaveData(std::move(id), position, rotation, hungry, foodEaten),
        beehivePositionX(beehivePositionX),
        beehivePositionY(beehivePositionY) {}

  engine::Vec2Int GetBeehiveGridPosition() const { return {beehivePositionX, beehivePositionY}; }

  int32_t beehivePositionX = 0;
  int32_t beehivePositionY = 0;
};

}  // namespace game
