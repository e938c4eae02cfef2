#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// A value as a message shows it: whole when short, else its first `most` bytes (never half a
// UTF-8 character) and "...". Files and scripts are anyone's to write, and a message that
// echoes a two-megabyte id helps nobody.
std::string Shortened(std::string_view text, size_t most = 80);

}  // namespace engine
