/*
 * Fills the string table from a folder of JSON files, one table per file. Problems with a file or
 * a key are appended to one message and loading goes on, so a false result can still leave new
 * tables behind. Only a folder that cannot be opened stops the load at once.
 */
#include "engine/locale/locale_folder.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/core/json_document.h"
#include "engine/core/shortened.h"
#include "engine/locale/string_table.h"

namespace engine {

namespace {

void AddError(std::string& error, const std::string& problem) {
  error += (error.empty() ? "" : "; ") + problem;
}

}  // namespace

bool LocaleFolder::Load(StringTable& table, const std::filesystem::path& folder,
                        std::string& error) {
  std::error_code code;
  // With an error code passed in, a missing folder is reported here instead of throwing.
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
  // Directory order is unspecified; sorting gives the messages a repeatable order.
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
      AddError(error, path.string() + ": cannot be read");
      ok = false;
      continue;
    }
    std::string parseError;
    const std::optional<JsonDocument> document = JsonDocument::Parse(text, parseError);
    if (!document || !document->Root().is_object()) {
      AddError(error,
               path.string() + ":" +
                   (document ? std::to_string(document->LineOf("")) + ": not a JSON object of texts"
                             : parseError));
      ok = false;
      continue;
    }
    StringTable::Entries entries;
    for (const auto& [key, value] : document->Root().items()) {
      if (!value.is_string()) {
        AddError(error, path.string() + ":" + std::to_string(document->LineOf(key)) + ": \"" +
                            Shortened(key) + "\" is not a text");
        ok = false;
        // Only this key is dropped; the file's other texts still reach the table.
        continue;
      }
      std::string lower = key;
      for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      entries[lower] = value.get<std::string>();
    }
    // The file name without its extension is the language: "en.json" fills "en".
    table.SetTable(path.stem().string(), std::move(entries));
  }
  return ok;
}

}  // namespace engine
