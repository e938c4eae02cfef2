#include "app/command_line.h"

#include <cstdio>
#include <string_view>

#include "app/save_command.h"
#include "app/version.h"

namespace app {

int RunCommandLine(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "save") return RunSaveCommand(argc - 1, argv + 1);
  std::printf("Sunpatch %s\n", kVersion);
  return 0;
}

}  // namespace app
