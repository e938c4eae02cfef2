#pragma once

#include <string>
#include <vector>

#include "engine/scene/template.h"

namespace game {

// The walkers of the main menu: a moved body, "Sprites" that rock as they walk and, under it,
// "Eyes": the creature itself, whose face (a nod, "<id>_nod") comes now and then.
struct MainMenuAITemplateBuilder {
  // The creatures that cross the menu, in the order the spawner draws from.
  static const std::vector<std::string>& Kinds();
  static engine::Template Make(const std::string& id);
};

}  // namespace game
