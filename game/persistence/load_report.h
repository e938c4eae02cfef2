#pragma once

#include <string>
#include <vector>

namespace game {

// What became of one file when a slot was loaded.
enum class FileLoadOutcome {
  Missing,              // no file: a fresh record
  Loaded,               // read as it was
  RecoveredFromBackup,  // the file was damaged and set aside; its backup was loaded instead
  Damaged,              // the file (and its backup, if any) was damaged and set aside; fresh
  Rebuilt,              // the slot table was damaged and set aside; rebuilt from the slots
};

// The result of loading a slot, for the menu to tell the player when something went wrong.
struct LoadReport {
  FileLoadOutcome save = FileLoadOutcome::Missing;
  FileLoadOutcome statistics = FileLoadOutcome::Missing;
  // One line per damaged file: what was wrong and where the file was kept.
  std::vector<std::string> problems;

  bool HadProblems() const { return !problems.empty(); }
};

}  // namespace game
