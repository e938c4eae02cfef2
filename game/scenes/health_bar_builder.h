#pragma once

#include "engine/math/vec.h"

namespace engine {
class GameObject;
}

namespace game {

class HealthBar;

// The health bar every enemy carries: the child "WorldHealthBar" above it, with its frame, the
// trailing "BarBack" and the "Bar" itself, all transparent until the first hit.
struct HealthBarBuilder {
  static constexpr float kWidth = 0.8f;

  static HealthBar& Build(engine::GameObject& enemy, engine::Vec3 offset);
};

}  // namespace game
