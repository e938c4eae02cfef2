#include "app/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/version.h"
#include "app/windowed_run.h"
#include "engine/engine.h"

namespace app {

int RunCommandLine(int argc, char** argv) {
  WindowOptions window;
  window.dataFolder = DefaultDataFolder();
  window.configFolder = DefaultConfigFolder();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--version") {
      std::printf("Sunpatch %s\n", kVersion);
      return 0;
    }
    if (arg == "--frames" && i + 1 < argc) window.frames = std::atol(argv[++i]);
    if (arg == "--screenshot" && i + 1 < argc) window.screenshot = argv[++i];
  }
  engine::Engine engine;
  engine.log().SetSink(engine::Log::StderrSink());
  LoadPlatformData(engine, window);
  if (!window.screenshot.empty()) return RunHeadlessShot(engine, window);
  return RunWindowed(engine, window);
}

}  // namespace app
