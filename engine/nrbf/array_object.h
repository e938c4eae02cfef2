#pragma once

#include <cstdint>
#include <vector>

#include "engine/nrbf/format.h"
#include "engine/nrbf/object.h"
#include "engine/nrbf/type_info.h"
#include "engine/nrbf/value.h"

namespace engine::nrbf {

// An array, flattened in row order. Only the elements up to the last one that is not null are
// held; the rest up to Length() are null, so a long run of trailing nulls (the spare capacity
// of a list) costs nothing.
class ArrayObject : public Object {
 public:
  ArrayObject() : Object(Kind::Array) {}

  int64_t Length() const {
    int64_t total = 1;
    for (int32_t length : lengths)
      total *= length;
    return total;
  }
  const Value& At(int64_t index) const {
    static const Value kNull;
    return index < static_cast<int64_t>(elements.size()) ? elements[static_cast<size_t>(index)]
                                                         : kNull;
  }

  BinaryArrayType arrayType = BinaryArrayType::Single;
  std::vector<int32_t> lengths{0};
  std::vector<int32_t> lowerBounds;  // only for the offset array types
  TypeInfo element;
  std::vector<Value> elements;
};

}  // namespace engine::nrbf
