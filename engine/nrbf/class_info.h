#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/type_info.h"

namespace engine::nrbf {

// A class record's metadata: the class name, its library (empty for the runtime's own classes)
// and its members in stream order. Shared by every object of the class in one stream.
struct ClassInfo {
  std::string name;
  std::string library;
  std::vector<std::string> memberNames;
  std::vector<TypeInfo> memberTypes;
  // False for the record forms that carry no member types; every value is then a record.
  bool withTypes = true;

  bool IsSystemClass() const { return library.empty(); }
  int IndexOf(std::string_view member) const {
    for (size_t i = 0; i < memberNames.size(); ++i) {
      if (memberNames[i] == member) return static_cast<int>(i);
    }
    return -1;
  }

  friend bool operator==(const ClassInfo&, const ClassInfo&) = default;
};

}  // namespace engine::nrbf
