#pragma once

#include <string>

#include "engine/scene/template.h"

namespace game {

// The templates of the buildable objects, by content id: "fence", "sign", "scarecrow",
// "sprinkler", "lantern" and "beehive". Each stands on one cell, answers the pointer and
// carries the behaviour of its kind; an id without a kind of its own builds a plain object.
class ObjectTemplateBuilder {
 public:
  static engine::Template Make(const std::string& id);
};

}  // namespace game
