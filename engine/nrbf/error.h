#pragma once

#include <cstddef>
#include <string>

namespace engine::nrbf {

// What is wrong with a stream, and where: the byte offset at which reading found it.
struct Error {
  std::string message;
  size_t offset = 0;

  std::string ToString() const { return message + " at byte offset " + std::to_string(offset); }
};

}  // namespace engine::nrbf
