#pragma once

#include <optional>
#include <string>

namespace app {

// `sunpatch save dump FILE`, `save pack JSON OUT`, `save check FILE`: saves as JSON for players,
// modders and bug reports; `save export N FILE` and `save import FILE N [--force]`: a whole slot
// as one file, in the save folder given (--save-dir before "save") or the player's own.
// argv[0] is "save". Returns the exit code.
int RunSaveCommand(int argc, char** argv, const std::optional<std::string>& saveDir = {});

}  // namespace app
