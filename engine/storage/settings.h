#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// The player's stored settings: key/value pairs of whole numbers and reals, kept in a small
// JSON file under the config folder. Until a file is opened they live in memory only (tests).
// Every change is written through at once, atomically.
class Settings {
 public:
  // $XDG_CONFIG_HOME/sunpatch/settings.json, else $HOME/.config/sunpatch/settings.json.
  static std::filesystem::path DefaultPath();

  // Reads the file if there is one. A damaged file is set aside as "<name>.damaged" and the
  // settings start empty; the error says so.
  bool Open(const std::filesystem::path& path, std::string& error);
  // The file opened, empty while the settings live in memory only.
  const std::filesystem::path& Path() const { return path_; }

  int GetInt(const std::string& key, int defaultValue) const;
  float GetFloat(const std::string& key, float defaultValue) const;
  // Texts, such as the chosen language.
  std::string GetString(const std::string& key, const std::string& defaultValue) const;
  bool HasKey(const std::string& key) const { return values_.contains(key); }
  bool SetInt(const std::string& key, int value);
  bool SetFloat(const std::string& key, float value);
  bool SetString(const std::string& key, const std::string& value);
  bool DeleteKey(const std::string& key);
  const std::string& LastError() const { return lastError_; }

 private:
  bool Store();

  std::filesystem::path path_;
  nlohmann::json values_ = nlohmann::json::object();
  std::string lastError_;
};

}  // namespace engine
