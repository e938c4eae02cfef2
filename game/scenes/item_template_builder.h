#pragma once

#include <string>

#include "engine/scene/template.h"
#include "game/scenes/template_values.h"

namespace game {

// The object tree of a pickup: the item (or coin, or food) with its interaction and sound.
class ItemTemplateBuilder {
 public:
  static engine::Template Make(const std::string& id, const TemplateValues::Item& values);
};

}  // namespace game
