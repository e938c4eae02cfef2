#pragma once

namespace engine {

// Integer pairs and triples: grid cells, land tiles, level sizes.
struct Vec2i {
  int x = 0;
  int y = 0;
  friend bool operator==(Vec2i, Vec2i) = default;
};

struct Vec3i {
  int x = 0;
  int y = 0;
  int z = 0;
  Vec2i XY() const { return {x, y}; }
  friend bool operator==(Vec3i, Vec3i) = default;
};

}  // namespace engine
