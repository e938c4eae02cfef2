#pragma once

#include <optional>
#include <string_view>

#include "engine/nrbf/error.h"
#include "engine/nrbf/value.h"

namespace engine::nrbf {

struct ReadLimits {
  // Deepest chain of objects from the root (the game's records need 5).
  int maxDepth = 64;
  // Objects of every kind (records, arrays, strings) in one stream: a save of a full 64 x 64
  // field holds some 20,000, so this is thirteen times that.
  size_t maxObjects = size_t{1} << 18;
  // Member values (a dozen at least for every object), array elements held and members
  // declared by class records, in all: more than the most objects of the game's records (a
  // dozen members each) could have.
  int64_t maxValues = int64_t{1} << 22;
};

struct ReadResult {
  ObjectPtr root;
  std::optional<Error> error;

  bool ok() const { return !error; }
};

// Reads one MS-NRBF stream into an object graph. The bytes are untrusted: any input gives the
// graph or an error with its byte offset, never a crash. Lengths and counts are checked against
// the bytes left; arrays may not declare more elements than the stream's size justifies, and
// only the elements that are not null take memory, so memory is bounded by the stream's size;
// references must name objects the stream holds and may not form a cycle; nesting is bounded.
class Reader {
 public:
  static ReadResult Read(std::string_view bytes, ReadLimits limits = {});
};

}  // namespace engine::nrbf
