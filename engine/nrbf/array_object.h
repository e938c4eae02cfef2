#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/nrbf/format.h"
#include "engine/nrbf/object.h"
#include "engine/nrbf/type_info.h"
#include "engine/nrbf/value.h"

namespace engine::nrbf {

// An array, flattened in row order. Only the elements up to the last one that is not null are
// held; the rest up to Length() are null, so a long run of trailing nulls (the spare capacity
// of a list) costs nothing. Where `positions` is set, elements[k] sits at positions[k] and
// every other element is null: a run of nulls in the middle, which the format writes in five
// bytes, costs nothing either.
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
    if (positions.empty()) {
      return index >= 0 && index < static_cast<int64_t>(elements.size())
                 ? elements[static_cast<size_t>(index)]
                 : kNull;
    }
    auto it = std::lower_bound(positions.begin(), positions.end(), index);
    return it != positions.end() && *it == index
               ? elements[static_cast<size_t>(it - positions.begin())]
               : kNull;
  }
  // The position of the k-th held element.
  int64_t PositionOf(size_t k) const {
    return positions.empty() ? static_cast<int64_t>(k) : positions[k];
  }
  // One past the last held element: every element from here on is null.
  int64_t HeldEnd() const { return elements.empty() ? 0 : PositionOf(elements.size() - 1) + 1; }

  BinaryArrayType arrayType = BinaryArrayType::Single;
  std::vector<int32_t> lengths{0};
  std::vector<int32_t> lowerBounds;  // only for the offset array types
  TypeInfo element;
  std::vector<Value> elements;
  std::vector<int64_t> positions;  // empty: elements[k] sits at k
};

}  // namespace engine::nrbf
