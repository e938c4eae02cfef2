#pragma once

#include <memory>

#include "game/scenes/template_values.h"

namespace game {
class Content;
}

namespace testing_support {

// Small, round content for scene tests: carrots that grow in 10 s and pay 3 coins and 4 xp,
// tomatoes of summer, a flower ("tulip"), a tree ("apple"), a level curve 10, 30, 60, 100, 150,
// and the six buildable objects (fence 5, sign 10, scarecrow 20 from level 1, sprinkler and
// lantern 30, beehive 40 from level 3).
std::shared_ptr<const game::Content> TestContent();
// The shipped defaults, with "tulip" a flower and "apple" a tree.
game::TemplateValues TestTemplates();

}  // namespace testing_support
