#pragma once

namespace app {

// `sunpatch save dump FILE`, `save pack JSON OUT`, `save check FILE`: saves as JSON for players,
// modders and bug reports. argv[0] is "save". Returns the exit code.
int RunSaveCommand(int argc, char** argv);

}  // namespace app
