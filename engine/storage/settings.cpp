/*
 * Holds the settings as one JSON object in memory and mirrors it to a file. The getters read
 * memory only and fall back to the caller's default when a key is missing or of the wrong kind.
 * The setters change memory first and then rewrite the whole file through Store, so after a failed
 * write the new value still applies in memory and lastError_ holds the reason.
 */
#include "engine/storage/settings.h"

#include <cstdlib>
#include <limits>

#include "engine/storage/atomic_file.h"

namespace engine {

std::filesystem::path Settings::DefaultPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path base;
  // A variable that is set but empty counts as unset.
  if (config && *config) {
    base = config;
  } else {
    const char* home = std::getenv("HOME");
    base = std::filesystem::path(home && *home ? home : ".") / ".config";
  }
  return base / "sunpatch" / "settings.json";
}

bool Settings::Open(const std::filesystem::path& path, std::string& error) {
  path_ = path;
  // Reset before anything can fail, so values_ is an object on every return; the keyed writes in
  // the setters depend on that.
  values_ = nlohmann::json::object();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;
  auto bytes = AtomicFile::Read(path, error);
  if (!bytes) return false;
  // With exceptions turned off, broken text gives a discarded value, which is not an object. Valid
  // JSON of another shape, such as an array, therefore takes the same damaged path.
  auto parsed = nlohmann::json::parse(*bytes, nullptr, false);
  if (parsed.is_object()) {
    values_ = std::move(parsed);
    return true;
  }
  std::filesystem::path aside = path;
  aside += ".damaged";
  std::filesystem::rename(path, aside, ec);
  error = "settings file " + path.string() + " is damaged; kept as " + aside.string() +
          ", starting with defaults";
  return false;
}

int Settings::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end() || !it->is_number_integer()) return defaultValue;
  // Read as 64 bits first, so a stored 3000000000 gives the default instead of a wrapped number.
  const auto value = it->get<int64_t>();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    return defaultValue;
  }
  return static_cast<int>(value);
}

float Settings::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  // Whole numbers are accepted too, whereas GetInt refuses reals.
  if (it == values_.end() || !it->is_number()) return defaultValue;
  return it->get<float>();
}

bool Settings::SetInt(const std::string& key, int value) {
  values_[key] = value;
  return Store();
}

bool Settings::SetFloat(const std::string& key, float value) {
  values_[key] = value;
  return Store();
}

bool Settings::DeleteKey(const std::string& key) {
  values_.erase(key);
  return Store();
}

bool Settings::Store() {
  if (path_.empty()) return true;
  std::error_code ec;
  // An error here is not checked, because the write below then fails and reports it.
  std::filesystem::create_directories(path_.parent_path(), ec);
  return AtomicFile::Write(path_, values_.dump(2) + "\n", lastError_);
}

}  // namespace engine
