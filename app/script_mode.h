#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace app {

// Replays a session from a script: the real "Game" scene, headless, at a fixed frame time of
// 1/60 s, as fast as the machine runs, with a fixed random seed and a fresh save folder.
class ScriptMode {
 public:
  struct Options {
    std::filesystem::path script;
    std::filesystem::path dataDir;
    uint64_t seed = 1;
    // A new temporary folder (removed afterwards) when none is given.
    std::optional<std::filesystem::path> saveDir;
    // A picture of the game after the last command and one more frame, when given.
    std::filesystem::path screenshot;
  };

  static constexpr int kBadScript = 2;

  // Dumps go to `out`, complaints to `err`. Returns the process exit code: 0, 1 when the game
  // cannot start (content, files), kBadScript for a bad command or argument.
  static int Run(const Options& options, std::ostream& out, std::ostream& err);
};

}  // namespace app
