/*
 * Works out the game's folders from the command-line flag and the environment, taking the first
 * source that is set and not empty. These functions only build paths and create nothing.
 */
#include "engine/storage/storage.h"

#include <cstdlib>

namespace engine {

namespace {
// An empty variable counts as unset, so callers go on to their next fallback.
std::optional<std::string> Env(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}
}  // namespace

std::filesystem::path Storage::ResolveRoot(const std::optional<std::string>& flag) {
  if (flag && !flag->empty()) return *flag;
  if (auto dir = Env("SUNPATCH_SAVE_DIR")) return *dir;
  if (auto data = Env("XDG_DATA_HOME")) return std::filesystem::path(*data) / "sunpatch";
  // Without HOME the path becomes relative to the working directory.
  return std::filesystem::path(Env("HOME").value_or(".")) / ".local" / "share" / "sunpatch";
}

std::filesystem::path Storage::ResolveExportFolder() {
  if (auto documents = Env("XDG_DOCUMENTS_DIR"))
    return std::filesystem::path(*documents) / "sunpatch";
  return std::filesystem::path(Env("HOME").value_or(".")) / "Documents" / "sunpatch";
}

std::vector<std::filesystem::path> Storage::ResolveTransferFolders() {
  std::vector<std::filesystem::path> folders{ResolveExportFolder()};
  if (auto home = Env("HOME")) folders.emplace_back(*home);
  std::error_code ec;
  // The error code overload keeps a missing or unreadable desktop from throwing; it is just left
  // out.
  if (auto desktop = Env("XDG_DESKTOP_DIR"); desktop && std::filesystem::is_directory(*desktop, ec))
    folders.emplace_back(*desktop);
  return folders;
}

}  // namespace engine
