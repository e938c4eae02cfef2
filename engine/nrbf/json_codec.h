#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/nrbf/value.h"

namespace engine::nrbf {

// Turns an object graph into JSON that people can read and edit, and back. Classes and members
// appear by name; a list is a JSON array of its elements and a dictionary with string keys a
// JSON object, whenever they are as the writer would make them; anything else is spelled out
// with its class and members. The "classes" table carries each class's library and member
// types, so that the graph made from the JSON writes the same bytes as the one it came from.
//
//   {"library": "...", "classes": {"SaveData": {"members": [["newSave", "Boolean"], ...]}},
//    "root": {"$class": "SaveData", "newSave": false, ...}}
//
// "members" maps names to types ([name, type] pairs where names repeat). Member types: a
// primitive's name ("Int32"), "String", "Object", "String[]", "Object[]", "Int32[]", "system:NAME"
// for a runtime class, "class:NAME" for a class of the default library or {"class": NAME,
// "library": LIBRARY}. Date-times are "2024-01-02T03:04:05.0000000 Local". An object reached twice
// is written once with "$id" and then as {"$ref": id}.
class JsonCodec {
 public:
  using Json = nlohmann::ordered_json;

  struct ToJsonResult {
    Json json;
    std::string error;
  };
  // `sourceBytes` is the size of the stream the graph came from: the JSON may not grow beyond
  // what it justifies (a string referenced many times is repeated each time).
  static ToJsonResult ToJson(const ObjectPtr& root, size_t sourceBytes);

  struct FromJsonResult {
    ObjectPtr root;
    std::string error;
  };
  static FromJsonResult FromJson(const Json& json);
};

}  // namespace engine::nrbf
