#pragma once

#include <filesystem>
#include <string>

namespace engine {

class StringTable;

// Reads every "<language>.json" of a folder (one flat object of key -> text) into the string
// table, keys lower-cased as lookups expect them. A file that is not such an object is skipped
// and named in `error` ("FILE:LINE: what is wrong"); the others still load.
struct LocaleFolder {
  static bool Load(StringTable& table, const std::filesystem::path& folder, std::string& error);
};

}  // namespace engine
