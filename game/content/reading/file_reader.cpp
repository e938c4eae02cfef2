/*
 * Holds a parsed file and builds the messages for faults in it. Fail puts together file name,
 * line, path and problem and throws, while Describe and Quoted turn values and texts into short
 * phrases for the problem part.
 */
#include "game/content/reading/file_reader.h"

#include <utility>

#include "engine/core/shortened.h"
#include "game/content/reading/content_fault.h"

namespace game::content_reading {

using nlohmann::json;

FileReader::FileReader(std::string name, engine::JsonDocument document)
    : name_(std::move(name)), document_(std::move(document)) {}

void FileReader::Fail(std::string_view path, std::string_view problem) const {
  std::string message = name_;
  // The line is left out when LineOf gives no positive number, and so is an empty path below,
  // which callers pass for the root.
  if (const int line = document_.LineOf(path); line > 0) message += ":" + std::to_string(line);
  message += ": ";
  if (!path.empty()) {
    message += engine::Shortened(path);
    message += ": ";
  }
  message += problem;
  throw ContentFault{std::move(message)};
}

std::string Describe(const json& value) {
  switch (value.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
      return "the number " + value.dump();
    case json::value_t::string:
      // dump() gives the string with its quotes and escapes.
      return "the string " + engine::Shortened(value.dump());
    case json::value_t::array:
      return "a list";
    case json::value_t::object:
      return "an object";
    default:
      return "something else";
  }
}

std::string Quoted(std::string_view text) {
  return '"' + engine::Shortened(text) + '"';
}

}  // namespace game::content_reading
