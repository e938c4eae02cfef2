#pragma once

#include <string>

namespace engine {
class Image;
}

namespace game {

// A picture in a panel row: an image without a sprite would draw as a plain white box, so an
// icon with nothing to show is hidden instead.
struct PanelIcon {
  static void Show(engine::Image* image, const std::string& sprite);
};

}  // namespace game
