#pragma once

#include <filesystem>
#include <string>

namespace app {

// Where F12 puts its pictures: $XDG_PICTURES_DIR when set, else ~/Pictures/sunpatch.
class ScreenshotPath {
 public:
  static std::filesystem::path Folder();
  // "sunpatch-20261224-153012.png" in `folder`, with "-2", "-3", ... when that name is taken
  // (two shots within one second).
  static std::filesystem::path Next(const std::filesystem::path& folder, const std::string& stamp);
};

}  // namespace app
