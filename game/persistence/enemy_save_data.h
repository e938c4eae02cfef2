#pragma once

#include <cstdint>

#include "engine/math/vec_int.h"
#include "game/persistence/object_save_data.h"

namespace game {

// An enemy in the world, with the grid cell of the plant it is after.
class EnemySaveData : public ObjectSaveData {
 public:
  EnemySaveData() = default;
  EnemySaveData(std::string id, engine::Vec3 position, engine::Rotation rotation, float health,
                int32_t plantGridPositionX, int32_t plantGridPositionY, float findTargetTime)
      : ObjectSaveData(std::move(id), position, rotation),
        health(health),
        plantGridPositionX(plantGridPositionX),
        plantGridPositionY(plantGridPositionY),
        findTargetTime(findTargetTime) {}

  engine::Vec2Int GetPlantGridPosition() const { return {plantGridPositionX, plantGridPositionY}; }

  float health = 0;
  int32_t plantGridPositionX = 0;
  int32_t plantGridPositionY = 0;
  float findTargetTime = 0;
};

}  // namespace game
