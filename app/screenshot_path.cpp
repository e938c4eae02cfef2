/*
 * Chooses a folder and a free file name for a screenshot; it creates neither.
 */
#include "app/screenshot_path.h"

#include <cstdlib>

namespace app {

std::filesystem::path ScreenshotPath::Folder() {
  // A variable that is set but empty counts as unset. The folder it names is used as it is,
  // without a "sunpatch" folder inside.
  if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures)
    return pictures;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / "Pictures" / "sunpatch";
}

std::filesystem::path ScreenshotPath::Next(const std::filesystem::path& folder,
                                           const std::string& stamp) {
  const std::string base = "sunpatch-" + stamp;
  std::filesystem::path path = folder / (base + ".png");
  std::error_code ignored;
  // Counts from 2, as the plain name is the first. The limit ends the search at "-999"; a failed
  // lookup ends it too, since exists() then gives false.
  for (int n = 2; std::filesystem::exists(path, ignored) && n < 1000; ++n)
    path = folder / (base + "-" + std::to_string(n) + ".png");
  return path;
}

}  // namespace app
