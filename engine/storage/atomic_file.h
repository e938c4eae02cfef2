#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// File operations that never leave a half-written file behind: a write goes to a temporary
// file in the same folder, is flushed to the disk and then renamed over the target, so the
// target holds either the old bytes or the new ones, whenever the process dies.
class AtomicFile {
 public:
  // Files larger than this are refused on reading: no save comes near it.
  static constexpr size_t kMaxReadBytes = size_t{256} << 20;

  static bool Write(const std::filesystem::path& path, std::string_view bytes, std::string& error);
  // Copies `from` over `to` the same way.
  static bool Copy(const std::filesystem::path& from, const std::filesystem::path& to,
                   std::string& error);
  static std::optional<std::string> Read(const std::filesystem::path& path, std::string& error);
  // Removes temporary files that a killed process left in `folder`.
  static void RemoveStaleTemporaries(const std::filesystem::path& folder);

 private:
  static constexpr std::string_view kTemporaryTag = ".tmp-";
};

}  // namespace engine
