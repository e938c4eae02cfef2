#pragma once

#include <functional>
#include <string>

#include "engine/math/vec.h"
#include "engine/scene/template.h"
#include "game/core/enums.h"

namespace engine {
class GameObject;
}

namespace game {

class AI;

// The body every creature template shares: a kinematic body with a trigger circle that the
// pointer hits, "Sprites" with its wobble, the movement, health, pointer input, flash, draw
// order and a sound player. A kind adds its AI and its own looks in `addKind`.
struct CreatureTemplateBuilder {
  struct Values {
    AIState state = AIState::Idle;
    float walkSpeed = 0.5f;
    float runSpeed = 2;
    int minIdleTime = 3;
    int maxIdleTime = 15;
    int minWanderTime = 30;
    int maxWanderTime = 60;
    float startHealth = 3;
    DamageType takesDamages = DamageType::Player;
    float colliderRadius = 0.25f;
    // Where the pointer finds the creature, from its feet: a flier is drawn above its place.
    engine::Vec2 colliderOffset;
    float wobbleSpeed = 1;
  };

  // `addKind` adds the kind's AI to the root (and children of its own) and returns it; it runs
  // before the shared parts, so the AI is the first behaviour of the creature to wake.
  static engine::Template Make(const std::string& id, const Values& values,
                               std::function<AI&(engine::GameObject& root)> addKind);
};

}  // namespace game
