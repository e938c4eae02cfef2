#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/json_document.h"

namespace game::content_reading {

// One parsed content file and the way to complain about a place in it.
class FileReader {
 public:
  FileReader(std::string name, engine::JsonDocument document);

  const std::string& Name() const { return name_; }
  const nlohmann::json& Root() const { return document_.Root(); }

  // Throws ContentFault "FILE:LINE: PATH: PROBLEM".
  [[noreturn]] void Fail(std::string_view path, std::string_view problem) const;

 private:
  std::string name_;
  engine::JsonDocument document_;
};

// How a message names a value that is not what was expected ("the number 3", "a list").
// Long texts are cut, here and in Quoted.
std::string Describe(const nlohmann::json& value);
std::string Quoted(std::string_view text);

}  // namespace game::content_reading
