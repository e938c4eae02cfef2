#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/nrbf/class_info.h"
#include "engine/nrbf/object.h"
#include "engine/nrbf/value.h"
#include "engine/nrbf/value_list.h"

namespace engine::nrbf {

// An instance of a class: its metadata and one value per member, in the metadata's order.
class ClassObject : public Object {
 public:
  explicit ClassObject(std::shared_ptr<const ClassInfo> classInfo)
      : Object(Kind::Class), info(std::move(classInfo)) {
    values.resize(info->memberNames.size());
  }
  ClassObject(std::shared_ptr<const ClassInfo> classInfo, ValueList memberValues)
      : Object(Kind::Class), info(std::move(classInfo)), values(std::move(memberValues)) {}

  const std::string& ClassName() const { return info->name; }
  // The value of a member by name; null when the class has no such member.
  const Value* Find(std::string_view member) const {
    const int index = info->IndexOf(member);
    return index < 0 ? nullptr : &values[static_cast<size_t>(index)];
  }

  std::shared_ptr<const ClassInfo> info;
  ValueList values;
  // Written in place where it is used, as the format does for value types (key/value pairs),
  // rather than as a top-level object reached by reference.
  bool inlineValue = false;
};

}  // namespace engine::nrbf
