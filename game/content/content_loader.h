#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/content/content.h"

namespace game {

// One content file: the name messages use for it, and its text.
struct ContentFile {
  std::string name;
  std::string text;
};

// The content, or the one message that says why there is none.
struct ContentLoadResult {
  std::shared_ptr<const Content> content;
  std::string error;

  explicit operator bool() const { return content != nullptr; }
};

// Reads the content tables from DIR/content/*.json. The files are modders' to edit, so every
// fault stops the load with one message naming the file, the line and the key path
// ("plants[3].growTime.value") — a malformed file, a wrong type, a missing required key, an
// unknown key or enum name, a duplicate id, a reference to nothing, a value out of range, an
// id the game needs that is missing. Nothing is half loaded.
//
// Each file is one object of sections; a section may come in any file, lists are joined in
// file name order and the others are given once:
//   "plants", "items", "objects", "misc", "tasks"  lists of records, keys as the records' fields
//   "gameData"          the tool values and "xpMultiplier" (numbers or {"value": n})
//   "levelProgressing"  {"keys": [{"time": level, "value": total experience}, ...]}
class ContentLoader {
 public:
  static ContentLoadResult Load(const std::filesystem::path& dataDir);
  // The same from texts in memory; `folder` names the set in messages about no file in
  // particular (a missing id or section).
  static ContentLoadResult LoadFiles(const std::vector<ContentFile>& files,
                                     const std::string& folder);
};

}  // namespace game
