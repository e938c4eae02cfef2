#pragma once

#include <filesystem>
#include <string>

namespace app {

// What `--check-content` checks besides the content tables: the files the game reads at start
// that a modder or translator edits by hand, the texts (locale/*.json) and the input bindings
// (input/actions.json). Each fault names the file and, where the file has one, the line.
class DataCheck {
 public:
  // True when both read cleanly; else false with `error` saying what is wrong.
  static bool CheckTexts(const std::filesystem::path& dataDir, std::string& error);
  static bool CheckInputBindings(const std::filesystem::path& dataDir, std::string& error);
};

}  // namespace app
