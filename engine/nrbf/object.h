#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::nrbf {

// A node of an object graph: a class instance, an array or a string.
class Object {
 public:
  enum class Kind : uint8_t { Class, Array, String };

  explicit Object(Kind kind) : kind_(kind) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Kind kind() const { return kind_; }

  // As read from a stream: its object id and the byte offset of its record (0 when built in
  // memory; the writer numbers objects itself).
  int32_t id = 0;
  size_t offset = 0;

 private:
  Kind kind_;
};

}  // namespace engine::nrbf
