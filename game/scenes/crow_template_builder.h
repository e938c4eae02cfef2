#pragma once

#include "engine/scene/template.h"

namespace game {

// The crow: the shared creature body with its look on the ground and in flight under
// "Sprites", and its health bar above it.
struct CrowTemplateBuilder {
  static engine::Template Make();
};

}  // namespace game
