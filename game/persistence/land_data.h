/*
 * Holds a tile's two coordinates and gives them back as a three-part position whose z is 0.
 */
#pragma once

#include <cstdint>

#include "engine/math/vec_int.h"

namespace game {

// One bought land tile.
class LandData {
 public:
  LandData() = default;
  LandData(int32_t tilePositionX, int32_t tilePositionY)
      : tilePositionX(tilePositionX), tilePositionY(tilePositionY) {}

  engine::Vec3Int GetTilePosition() const { return {tilePositionX, tilePositionY, 0}; }

  int32_t tilePositionX = 0;
  int32_t tilePositionY = 0;
};

}  // namespace game
