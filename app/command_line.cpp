#include "app/command_line.h"

#include <cstdio>

#include "app/version.h"

namespace app {

int RunCommandLine(int, char**) {
  std::printf("Sunpatch %s\n", kVersion);
  return 0;
}

}  // namespace app
