#pragma once

#include <string>

#include "engine/scene/template.h"

namespace game {

// The templates of the field's company: the pets ("cat", "dog", "chicken"), the hive's "bee",
// the hired "farmer" with its can and shovel, and the "butterfly" the net catches. Each is the
// shared creature body with the kind's AI, its picture and its particle effects.
struct HelperTemplateBuilder {
  static engine::Template MakePet(const std::string& id);
  static engine::Template MakeBee();
  static engine::Template MakeFarmer();
  static engine::Template MakeButterfly();
};

}  // namespace game
