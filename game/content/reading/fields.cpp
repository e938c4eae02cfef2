/*
 * Wraps one JSON object so that a reader can take its members by name and then have the leftovers
 * refused. Get, which Optional and Required go through, notes each asked key in known_, and Done
 * compares the object's members with that list. Done must therefore come after the last read, or
 * valid keys would be refused. The free functions check single values and report them by path.
 */
#include "game/content/reading/fields.h"

#include <algorithm>
#include <utility>

#include "engine/core/json_document.h"

namespace game::content_reading {

using engine::JsonDocument;
using nlohmann::json;

// Keeps references to file and value, so both must outlive this object. The body uses path_
// because path has been moved from.
Fields::Fields(const FileReader& file, const json& value, std::string path)
    : file_(file), value_(value), path_(std::move(path)) {
  if (!value.is_object()) file.Fail(path_, "expected an object, found " + Describe(value));
}

std::string Fields::PathOf(std::string_view key) const {
  return JsonDocument::Member(path_, key);
}

const json* Fields::Peek(std::string_view key) const {
  const auto it = value_.find(key);
  return it == value_.end() ? nullptr : &*it;
}

const json* Fields::Get(std::string_view key) {
  // Noted even when the member is absent, so Done can list it among the known keys.
  if (std::find(known_.begin(), known_.end(), key) == known_.end()) known_.emplace_back(key);
  return Peek(key);
}

const json& Fields::Require(std::string_view key) {
  const json* value = Get(key);
  if (!value) file_.Fail(path_, "the required key " + Quoted(key) + " is missing");
  return *value;
}

void Fields::Done() const {
  for (const auto& [key, value] : value_.items()) {
    if (std::find(known_.begin(), known_.end(), key) != known_.end()) continue;
    std::string known;
    for (const auto& name : known_) {
      if (!known.empty()) known += ", ";
      known += name;
    }
    file_.Fail(PathOf(key), "unknown key " + Quoted(key) + " (known here: " + known + ")");
  }
}

void ReadId(Fields& fields, std::string& id) {
  fields.Required("id", id);
  const bool valid = !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
  if (!valid) {
    fields.File().Fail(fields.PathOf("id"),
                       Quoted(id) + " is not an id: use lower-case letters, digits and '_'");
  }
}

void NotNegative(const Fields& fields, std::string_view key, float value) {
  if (value < 0) fields.File().Fail(fields.PathOf(key), "must not be negative");
}

std::string ValuePath(const Fields& fields, std::string_view key) {
  const json* value = fields.Peek(key);
  const std::string path = fields.PathOf(key);
  // For a key written as {"value": 0} the message points at the inner number; for a plain 0 it
  // points at the key.
  return value && value->is_object() ? path + ".value" : path;
}

void Positive(const Fields& fields, std::string_view key, float value) {
  if (value <= 0) fields.File().Fail(ValuePath(fields, key), "must be more than 0 seconds");
}

}  // namespace game::content_reading
