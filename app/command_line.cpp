/*
 * Turns the program's arguments into one run: a save command, a content check, a scripted replay,
 * a headless screenshot or the windowed game. The save command is split off first and has a parser
 * of its own. For the others the options are parsed, the data folder is resolved and the content
 * is loaded before the choice is made, so broken content stops each of them with exit code 1. The
 * check and the script return before an engine is made here; the last two share the start-up:
 * settings, scenes, save controller, platform data, main menu, in that order.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "app/data_check.h"
#include "app/data_paths.h"
#include "app/game_start.h"
#include "app/save_command.h"
#include "app/script_mode.h"
#include "app/version.h"
#include "app/windowed_run.h"
#include "engine/engine.h"
#include "game/content/content_loader.h"

namespace app {

int RunCommandLine(int argc, char** argv) {
  // Shifting by one makes "save" the callee's argv[0]: `sunpatch save dump a.dat` has argc 4 here
  // and 3 there. This must come before the parser below, which knows no such subcommand.
  if (argc > 1 && std::string_view(argv[1]) == "save") return RunSaveCommand(argc - 1, argv + 1);
  // `sunpatch --save-dir DIR save ...` works on the saves in DIR.
  if (argc > 3 && std::string_view(argv[1]) == "--save-dir" && std::string_view(argv[3]) == "save")
    return RunSaveCommand(argc - 3, argv + 3, std::string(argv[2]));
  const std::string version = std::string("Sunpatch ") + kVersion;
  CLI::App cli("Sunpatch, a small farming game.", "sunpatch");
  cli.set_version_flag("--version", version);
  std::string dataDir;
  cli.add_option("--data-dir", dataDir, "Read the game's data from DIR (shaped like data/)")
      ->type_name("DIR");
  bool checkContent = false;
  cli.add_flag("--check-content", checkContent,
               "Check the content tables, texts and input bindings, and exit");
  WindowOptions window;
  cli.add_option("--frames", window.frames, "Run N frames, then stop")->type_name("N");
  cli.add_option("--screenshot", window.screenshot,
                 "Run headless at 1/60 s a frame and write a PNG of the last frame")
      ->type_name("FILE");
  std::string script;
  cli.add_option("--script", script, "Replay a session from FILE, headless, and exit")
      ->type_name("FILE");
  uint64_t seed = 1;
  cli.add_option("--seed", seed, "The random seed of a scripted run (default 1)")->type_name("N");
  std::string saveDir;
  cli.add_option("--save-dir", saveDir, "Keep the saves in DIR")->type_name("DIR");
  bool verbose = false;
  cli.add_flag("--verbose", verbose, "Print the game's informational log lines too");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // CLI11 also throws for --help and --version; exit() prints what is due and gives 0 for those,
    // a nonzero code for real errors.
    return cli.exit(error);
  }

  // Whether the option was given is asked of the parser, not read from an empty string; nullopt
  // makes Resolve search.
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
    std::string dataError;
    // The tables themselves were checked by the load above. The second check runs only if the
    // first passes, so one fault is reported at a time.
    if (!DataCheck::CheckTexts(dataPath, dataError) ||
        !DataCheck::CheckInputBindings(dataPath, dataError)) {
      std::fprintf(stderr, "content error: %s\n", dataError.c_str());
      return 1;
    }
    std::printf("content ok: %s\n", content.content->Summary().c_str());
    return 0;
  }

  // Script mode builds its own engine from the seed, so it has to branch off before the one below
  // is made.
  if (!script.empty()) {
    ScriptMode::Options options;
    options.script = script;
    options.dataDir = dataPath;
    options.seed = seed;
    // Left unset, the script plays in a temporary save folder and not in the player's.
    if (cli.count("--save-dir")) options.saveDir = saveDir;
    options.screenshot = window.screenshot;
    return ScriptMode::Run(options, std::cout, std::cerr);
  }

  engine::Engine engine;
  // Warnings and errors reach the terminal; the game's running commentary only when asked.
  engine.log().SetSink(
      engine::Log::StderrSink(verbose ? engine::LogLevel::Info : engine::LogLevel::Warning));
  window.dataFolder = dataPath.string();
  window.configFolder = DefaultConfigFolder();
  // The player's settings (volumes, language) are theirs to keep; a shot leaves them alone.
  if (window.screenshot.empty()) {
    std::string settingsError;
    // Settings that cannot be opened are worth a warning, not the end of the run.
    if (!engine.settings().Open(engine::Settings::DefaultPath(), settingsError))
      engine.log().Warning(settingsError);
  }
  std::string templateError;
  if (!GameStart::RegisterScenes(engine, content.content, dataPath, templateError)) {
    std::fprintf(stderr, "template error: %s\n", templateError.c_str());
    return 1;
  }
  GameStart::MakeSaveController(
      engine, engine::Storage::ResolveRoot(
                  cli.count("--save-dir") ? std::optional<std::string>(saveDir) : std::nullopt));
  std::printf("%s\n", version.c_str());
  // Flushed by hand because stdout is buffered when it goes to a pipe or file, and the game may
  // now run for a long time.
  std::fflush(stdout);
  LoadPlatformData(engine, window);
  GameStart::EnterMainMenu(engine);
  if (!window.screenshot.empty()) return RunHeadlessShot(engine, window);
  return RunWindowed(engine, window);
}

}  // namespace app
