#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// A JSON text parsed for people who edit it by hand: comments are allowed, a key given twice
// in one object is an error (instead of the last one silently winning), and the line of every
// value is kept, so that a later complaint about a value can say where it stands.
//
// Values are named by a path of keys and indices, as messages show them:
// "plants[3].growTime.value"; the whole document is "".
class JsonDocument {
 public:
  // The document, or nullopt with `error` set to "LINE:COLUMN: what is wrong".
  static std::optional<JsonDocument> Parse(std::string_view text, std::string& error);

  const nlohmann::json& Root() const { return root_; }
  // The line where the value at `path` stands, or of its nearest enclosing value that has one;
  // 0 when not even the document has one.
  int LineOf(std::string_view path) const;

  // The path of a member or element of the value at `path`.
  static std::string Member(std::string_view path, std::string_view key);
  static std::string Element(std::string_view path, size_t index);

 private:
  friend class JsonDocumentBuilder;

  nlohmann::json root_;
  std::unordered_map<std::string, int> lines_;
};

}  // namespace engine
