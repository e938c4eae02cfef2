#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// Fills the numbered places of a localised format ("Day {0}") with texts. Places without an
// argument stay as written, so a short translation never breaks a label.
struct UiFormat {
  static std::string Format(std::string_view format, const std::vector<std::string>& args);
};

}  // namespace game
