#pragma once

#include <string>

#include "engine/scene/template.h"
#include "game/scenes/template_values.h"

namespace game {

// The templates of the field's company: the pets ("cat", "dog", "chicken"), the hive's "bee",
// the hired "farmer" with its can and shovel, and the "butterfly" the net catches. Each is the
// shared creature body with the kind's AI, its picture and its particle effects.
// Their speeds, timers and hit shapes come from data/templates/creatures.json.
struct HelperTemplateBuilder {
  using Values = TemplateValues::Creature;

  static engine::Template MakePet(const std::string& id, const Values& values);
  static engine::Template MakeBee(const Values& values);
  static engine::Template MakeFarmer(const Values& values);
  static engine::Template MakeButterfly(const Values& values);
};

}  // namespace game
