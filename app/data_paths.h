#pragma once

#include <filesystem>
#include <optional>

namespace app {

// Where the game's data folder (content, templates, locale, ...) is.
class DataPaths {
 public:
  // The folder given on the command line if any; else the first of `<exe dir>/../share/
  // sunpatch/data` (installed) and `<exe dir>/data` (unpacked beside the program) that holds
  // content; else the source tree the program was built from.
  static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& given,
                                       const std::filesystem::path& executableDir);
  // The running program's file, from the system where it can tell, else from argv[0].
  static std::filesystem::path ExecutablePath(const char* argv0);
  // The source tree's data folder, fixed at build time.
  static std::filesystem::path SourceDataDir();
};

}  // namespace app
