#pragma once

#include <string>

#include "engine/nrbf/object.h"

namespace engine::nrbf {

// A string object; its text is UTF-8.
class StringObject : public Object {
 public:
  explicit StringObject(std::string text) : Object(Kind::String), value(std::move(text)) {}

  std::string value;
};

}  // namespace engine::nrbf
