#include "engine/locale/locale_folder.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/locale/string_table.h"

namespace engine {

bool LocaleFolder::Load(StringTable& table, const std::filesystem::path& folder,
                        std::string& error) {
  std::error_code code;
  std::filesystem::directory_iterator it(folder, code);
  if (code) {
    error = folder.string() + ": " + code.message();
    return false;
  }
  bool ok = true;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : it) {
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    std::ifstream in(path);
    nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
      error += (error.empty() ? "" : "; ") + path.string() + ": not a JSON object of texts";
      ok = false;
      continue;
    }
    StringTable::Entries entries;
    for (const auto& [key, value] : document.items()) {
      if (!value.is_string()) {
        error += (error.empty() ? "" : "; ") + path.string() + ": \"" + key + "\" is not a text";
        ok = false;
        continue;
      }
      std::string lower = key;
      for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      entries[lower] = value.get<std::string>();
    }
    table.SetTable(path.stem().string(), std::move(entries));
  }
  return ok;
}

}  // namespace engine
