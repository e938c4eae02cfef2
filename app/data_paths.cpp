/*
 * Finds the data folder by trying places in order, and finds the executable whose folder two of
 * those places are relative to.
 */
#include "app/data_paths.h"

#include <system_error>

namespace app {

namespace {

bool HoldsContent(const std::filesystem::path& dir) {
  std::error_code error;
  return std::filesystem::is_directory(dir / "content", error);
}

}  // namespace

std::filesystem::path DataPaths::Resolve(const std::optional<std::filesystem::path>& given,
                                         const std::filesystem::path& executableDir) {
  if (given) return *given;
  for (const auto& candidate :
       {executableDir / ".." / "share" / "sunpatch" / "data", executableDir / "data"}) {
    // Tidies the path by its text alone: /usr/bin/../share/sunpatch/data becomes
    // /usr/share/sunpatch/data.
    if (HoldsContent(candidate)) return candidate.lexically_normal();
  }
  return SourceDataDir();
}

std::filesystem::path DataPaths::ExecutablePath(const char* argv0) {
  std::error_code error;
  // On Linux this link names the running binary, however it was started; elsewhere the read fails
  // and argv[0] is used.
  auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return self;
  if (argv0 == nullptr) return {};
  auto fromArgs = std::filesystem::absolute(argv0, error);
  return error ? std::filesystem::path(argv0) : fromArgs;
}

std::filesystem::path DataPaths::SourceDataDir() {
  return SUNPATCH_SOURCE_DATA_DIR;
}

}  // namespace app
