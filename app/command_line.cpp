#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <optional>
#include <string>

#include "app/data_paths.h"
#include "app/version.h"
#include "app/windowed_run.h"
#include "engine/engine.h"
#include "game/core/content_loader.h"

namespace app {

int RunCommandLine(int argc, char** argv) {
  const std::string version = std::string("Sunpatch ") + kVersion;
  CLI::App cli("Sunpatch, a small farming game.", "sunpatch");
  cli.set_version_flag("--version", version);
  std::string dataDir;
  cli.add_option("--data-dir", dataDir, "Read the game's data from DIR (shaped like data/)")
      ->type_name("DIR");
  bool checkContent = false;
  cli.add_flag("--check-content", checkContent, "Check the content tables and exit");
  WindowOptions window;
  cli.add_option("--frames", window.frames, "Run N frames, then stop")->type_name("N");
  cli.add_option("--screenshot", window.screenshot,
                 "Run headless at 1/60 s a frame and write a PNG of the last frame")
      ->type_name("FILE");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return cli.exit(error);
  }

  const std::optional<std::filesystem::path> given =
      cli.count("--data-dir") ? std::optional<std::filesystem::path>(dataDir) : std::nullopt;
  const auto dataPath = DataPaths::Resolve(
      given, DataPaths::ExecutablePath(argc > 0 ? argv[0] : nullptr).parent_path());

  const game::ContentLoadResult content = game::ContentLoader::Load(dataPath);
  if (!content) {
    std::fprintf(stderr, "content error: %s\n", content.error.c_str());
    return 1;
  }
  if (checkContent) {
    std::printf("content ok: %s\n", content.content->Summary().c_str());
    return 0;
  }

  engine::Engine engine;
  engine.log().SetSink(engine::Log::StderrSink());
  window.dataFolder = dataPath.string();
  window.configFolder = DefaultConfigFolder();
  if (!window.screenshot.empty()) {
    LoadPlatformData(engine, window);
    return RunHeadlessShot(engine, window);
  }
  // The game's scenes arrive with the core loop; until then starting shows the version.
  if (!engine.HasScene("MainMenu")) {
    std::printf("%s\n", version.c_str());
    return 0;
  }
  LoadPlatformData(engine, window);
  return RunWindowed(engine, window);
}

}  // namespace app
