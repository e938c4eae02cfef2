/*
 * Tries the text files and the input bindings with the engine's own loaders, into a table and a
 * map that are thrown away afterwards. Each check stops at its first fault and leaves the reason
 * in `error`.
 */
#include "app/data_check.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/input/action_map.h"
#include "engine/locale/locale_folder.h"
#include "engine/locale/string_table.h"

namespace app {

namespace fs = std::filesystem;

bool DataCheck::CheckTexts(const fs::path& dataDir, std::string& error) {
  const fs::path folder = dataDir / "locale";
  // With an error_code a failed lookup counts as "no folder" and does not throw.
  std::error_code code;
  if (!fs::is_directory(folder, code)) {
    error = folder.string() + ": no such folder";
    return false;
  }
  engine::StringTable table;
  if (!engine::LocaleFolder::Load(table, folder, error)) return false;
  if (table.Languages().empty()) {
    error = folder.string() + ": no language files (*.json)";
    return false;
  }
  // Other languages alone are not enough: the fallback's own file has to be among those loaded.
  if (!table.HasLanguage(table.FallbackLanguage())) {
    error = (folder / (table.FallbackLanguage() + ".json")).string() +
            ": no such file (the texts every other language falls back on)";
    return false;
  }
  return true;
}

bool DataCheck::CheckInputBindings(const fs::path& dataDir, std::string& error) {
  const fs::path file = dataDir / "input" / "actions.json";
  std::error_code code;
  if (!fs::is_regular_file(file, code)) {
    error = file.string() + ": no such file";
    return false;
  }
  // A log of its own, because LoadFile returns just a bool; the last line logged becomes the error
  // text.
  engine::Log log;
  engine::ActionMap actions(log);
  if (actions.LoadFile(file.string())) return true;
  error = log.Lines().empty() ? file.string() + ": cannot be read" : log.Lines().back();
  return false;
}

}  // namespace app
