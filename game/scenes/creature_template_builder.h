#pragma once

#include <functional>
#include <string>

#include "engine/scene/template.h"
#include "game/scenes/template_values.h"

namespace engine {
class GameObject;
}

namespace game {

class AI;

// The body every creature template shares: a kinematic body with a trigger circle that the
// pointer hits, "Sprites" with its wobble, the movement, health, pointer input, flash, draw
// order and a sound player. A kind adds its AI and its own looks in `addKind`.
struct CreatureTemplateBuilder {
  using Values = TemplateValues::Creature;

  // `addKind` adds the kind's AI to the root (and children of its own) and returns it; it runs
  // before the shared parts, so the AI is the first behaviour of the creature to wake.
  static engine::Template Make(const std::string& id, const Values& values,
                               std::function<AI&(engine::GameObject& root)> addKind);
};

}  // namespace game
