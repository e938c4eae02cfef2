#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/nrbf/class_info.h"
#include "engine/nrbf/collections.h"
#include "engine/nrbf/value.h"

namespace engine::nrbf {

// Makes the objects of one graph to be written. Lists and dictionaries come out as the .NET
// formatter writes them for collections filled one element at a time: a list's spare capacity
// stays null, empty lists of one element type share one empty array, and every dictionary
// shares the one default comparer, since the runtime keeps those as single objects.
class GraphBuilder {
 public:
  // The metadata for a class of `library` (empty: a runtime class), made on first use of the
  // name; later calls return it unchanged, so every object of the class shares it.
  template <class MakeMembers>
  std::shared_ptr<const ClassInfo> Class(const std::string& name, const std::string& library,
                                         MakeMembers&& makeMembers) {
    auto it = classes_.find(name);
    if (it != classes_.end()) return it->second;
    auto info = std::make_shared<ClassInfo>();
    info->name = name;
    info->library = library;
    makeMembers(*info);
    return classes_.emplace(name, std::move(info)).first->second;
  }

  static Value String(std::string text);
  ObjectPtr List(const TypeName& element, std::vector<Value> items);
  ObjectPtr Dictionary(const TypeName& key, const TypeName& value,
                       std::vector<std::pair<Value, Value>> entries);
  // The one default comparer object of this class name that every dictionary shares.
  ObjectPtr SharedComparer(const std::string& className);

 private:
  std::map<std::string, std::shared_ptr<const ClassInfo>, std::less<>> classes_;
  std::map<std::string, ObjectPtr, std::less<>> emptyArrays_;
  std::map<std::string, ObjectPtr, std::less<>> comparers_;
};

}  // namespace engine::nrbf
