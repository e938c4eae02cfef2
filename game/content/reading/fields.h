#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/reading/file_reader.h"
#include "game/content/reading/value_readers.h"

namespace game::content_reading {

// The members of one JSON object, read by name; Done() refuses every member nobody asked for,
// so that a misspelt key is reported instead of silently taking its default.
class Fields {
 public:
  Fields(const FileReader& file, const nlohmann::json& value, std::string path);

  const std::string& Path() const { return path_; }
  std::string PathOf(std::string_view key) const;
  const FileReader& File() const { return file_; }
  // The member as written, without asking for it.
  const nlohmann::json* Peek(std::string_view key) const;

  const nlohmann::json* Get(std::string_view key);
  const nlohmann::json& Require(std::string_view key);

  template <class T>
  void Optional(std::string_view key, T& out) {
    if (const nlohmann::json* value = Get(key)) Read(file_, *value, PathOf(key), out);
  }
  template <class T>
  void Required(std::string_view key, T& out) {
    Read(file_, Require(key), PathOf(key), out);
  }

  void Done() const;

 private:
  const FileReader& file_;
  const nlohmann::json& value_;
  std::string path_;
  std::vector<std::string> known_;
};

// Ids are also template ids and the (lower-case) keys of names in the locale files.
void ReadId(Fields& fields, std::string& id);
void NotNegative(const Fields& fields, std::string_view key, float value);
// A container's number lives at "KEY.value", or at "KEY" when written as a plain number.
std::string ValuePath(const Fields& fields, std::string_view key);
void Positive(const Fields& fields, std::string_view key, float value);

}  // namespace game::content_reading
