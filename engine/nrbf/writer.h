#pragma once

#include <string>

#include "engine/nrbf/value.h"

namespace engine::nrbf {

struct WriteResult {
  std::string bytes;
  std::string error;

  bool ok() const { return error.empty(); }
};

// Writes an object graph as one MS-NRBF stream, the way the .NET formatter lays it out: the
// root first, then every object in the order it was first referenced, each class's metadata in
// full once and by id after that, strings written once and referenced after (equal strings are
// one string), value types in place, runs of nulls folded. The same graph always gives the same
// bytes. A value that does not fit its declared member type is an error, not a guess.
class Writer {
 public:
  static WriteResult Write(const ObjectPtr& root);
};

}  // namespace engine::nrbf
