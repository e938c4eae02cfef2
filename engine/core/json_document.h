#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A JSON text parsed for people who edit it by hand: comments are allowed, a key given twice
// in one object is an error (instead of the last one silently winning), and the line of every
// value is kept, so that a later complaint about a value can say where it stands.
//
// Values are named by a path of keys and indices, as messages show them:
// "plants[3].growTime.value"; the whole document is "". Paths are worked out only when a
// message asks for one: what is kept per value is its line, so memory follows the text.
//
// Lists and objects may nest kMaxDepth deep, which is far more than any of the game's files
// needs; deeper text is refused, as a file of nothing but brackets would otherwise cost
// memory and stack out of all proportion to its size.
class JsonDocument {
 public:
  static constexpr size_t kMaxDepth = 16;

  // The document, or nullopt with `error` set to "LINE:COLUMN: what is wrong" (or
  // "LINE: what is wrong").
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

  // The line of a value and of what it holds, shaped as the value is.
  struct Lines {
    int line = 0;
    std::vector<Lines> elements;
    // An object's keys, in the order given, and the lines of their values.
    std::vector<std::string> keys;
    std::vector<Lines> members;
  };

  nlohmann::json root_;
  Lines lines_;
};

}  // namespace engine
