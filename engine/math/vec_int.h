#pragma once

namespace engine {

// Whole-number positions: grid cells, land tiles, level sizes.
struct Vec2Int {
  int x = 0;
  int y = 0;
  friend bool operator==(Vec2Int a, Vec2Int b) = default;
};

struct Vec3Int {
  int x = 0;
  int y = 0;
  int z = 0;
  friend bool operator==(Vec3Int a, Vec3Int b) = default;
};

}  // namespace engine
