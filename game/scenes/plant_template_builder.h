#pragma once

#include <string>

#include "engine/scene/template.h"
#include "game/scenes/template_values.h"

namespace game {

// The object tree of a plant kind: the plant (or flower, or tree) with its interaction, flash
// and sound, the "Sprites" it grows, and the "Icon" bubble of its needs.
class PlantTemplateBuilder {
 public:
  static engine::Template Make(const std::string& id, const TemplateValues::Plant& values);
  // The weed: a plant of its own kind with a health meter, never short of water or sun.
  static engine::Template MakeWeed(const std::string& id, const TemplateValues::Plant& values);

 private:
  static engine::Template Build(const std::string& id, const TemplateValues::Plant& values,
                                bool weed);
};

}  // namespace game
