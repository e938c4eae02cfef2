#pragma once

#include <string>

namespace game::content_reading {

// Thrown inside the content loader only; its public functions turn it into their result.
struct ContentFault {
  std::string message;
};

}  // namespace game::content_reading
