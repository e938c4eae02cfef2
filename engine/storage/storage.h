#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The persistent data folder of the game, where the save slots live. It is empty until the
// executable (or a test) sets it, so that nothing is ever written to a folder nobody chose.
class Storage {
 public:
  // The folder the player asked for: `flag` (--save-dir), else $SUNPATCH_SAVE_DIR, else
  // $XDG_DATA_HOME/sunpatch, else $HOME/.local/share/sunpatch.
  static std::filesystem::path ResolveRoot(const std::optional<std::string>& flag);
  // Where the menus put exported slots and look for files to import:
  // $XDG_DOCUMENTS_DIR/sunpatch, else $HOME/Documents/sunpatch.
  static std::filesystem::path ResolveExportFolder();
  // Where the player may put an exported slot: the exports folder, the home folder and the
  // desktop when there is one.
  static std::vector<std::filesystem::path> ResolveTransferFolders();

  void SetRoot(std::filesystem::path root) { root_ = std::move(root); }
  const std::filesystem::path& Root() const { return root_; }
  bool HasRoot() const { return !root_.empty(); }

 private:
  std::filesystem::path root_;
};

}  // namespace engine
