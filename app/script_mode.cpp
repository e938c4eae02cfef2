/*
 * Plays a script against an engine without a window. Run reads and parses the whole script, loads
 * the content, settles on a save folder and builds the engine; a Runner then carries out the
 * commands one by one until one returns a message. Commands act by queued input events or by
 * direct calls on the game's controllers, and game time passes only in fixed steps, so waiting is
 * counted in frames and not by the clock. The engine is gone before a temporary save folder is
 * deleted.
 */
#include "app/script_mode.h"

#include <cmath>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>

#include "app/game_start.h"
#include "app/script_parser.h"
#include "app/script_progression.h"
#include "app/state_dump.h"
#include "app/windowed_run.h"
#include "engine/core/shortened.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "game/content/content_loader.h"
#include "game/core/game_controller.h"
#include "game/core/money_component.h"
#include "game/field/plants_controller.h"
#include "game/interaction/cursor_controller.h"
#include "game/interaction/input_controller.h"
#include "game/items/objects_controller.h"
#include "game/persistence/save_load_controller.h"
#include "game/scenes/game_scene_builder.h"
#include "game/scenes/template_values.h"

namespace app {

namespace {

using Kind = ScriptCommand::Kind;

// Each step lasts the same, whatever the machine's speed, so a script's timing does not depend on
// it.
constexpr float kFrame = 1.0f / 60.0f;
// Device ids for the two made-up devices. Events must carry the id under which Run announced the
// device.
constexpr int kKeyboard = 1;
constexpr int kMouse = 2;

// A new folder for one run's saves. create_directory gives false for a folder that already exists,
// so a name in use leads to another try; after 100 tries it throws, which Run catches.
std::filesystem::path FreshTemporaryFolder() {
  std::random_device entropy;
  const auto base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto path = base / ("sunpatch-script-" + std::to_string(entropy()));
    std::error_code error;
    if (std::filesystem::create_directory(path, error)) return path;
  }
  throw std::runtime_error("no temporary folder could be made in " + base.string());
}

// One run of a script against one engine.
class Runner {
 public:
  Runner(engine::Engine& engine, std::ostream& out) : engine_(engine), out_(out) {}

  // Empty on success, else the message of the command that could not run.
  std::string Execute(const ScriptCommand& command) {
    // Other commands reach for objects of the game scene, which exist only once new or load has
    // succeeded.
    const bool needsGame = command.kind != Kind::New && command.kind != Kind::Load;
    if (needsGame && !inGame_) return "no game is running yet: start one with new or load N";
    switch (command.kind) {
      case Kind::New:
        // The slot is set first, since NewSave and the Load in StartGame follow it.
        Saves().slotID = 0;
        Saves().NewSave();
        return StartGame();
      case Kind::Load:
        Saves().slotID = static_cast<int>(command.count);
        return StartGame();
      case Kind::Tool:
        Cursors().ShowCursor(command.text);
        return {};
      case Kind::Seed:
        Controller<game::PlantsController>().SetNextPlant(command.text);
        return {};
      case Kind::Object:
        Controller<game::ObjectsController>().SetNextObject(command.text);
        return {};
      case Kind::Move:
        Move(command.x, command.y);
        return {};
      case Kind::Press:
        engine_.input().Queue(engine::InputEvent::Button(kMouse, "Left", true));
        return {};
      case Kind::Release:
        engine_.input().Queue(engine::InputEvent::Button(kMouse, "Left", false));
        return {};
      case Kind::Click:
        Move(command.x, command.y);
        engine_.input().Queue(engine::InputEvent::Button(kMouse, "Left", true));
        // One step between press and release, so that the game sees the button held for a frame.
        // Queued together, both would arrive in the same step. The release itself waits for the
        // next command that runs frames.
        Frames(1);
        engine_.input().Queue(engine::InputEvent::Button(kMouse, "Left", false));
        return {};
      case Kind::Action:
        // The name comes from the script, so an unknown one is an error for its author; it is
        // shortened to keep the message readable.
        if (!Controller<game::InputController>().FireAction(command.text))
          return "action: no action is called \"" + engine::Shortened(command.text) + "\"";
        return {};
      case Kind::Wait:
        // Seconds to the nearest whole frame: 0.5 s gives 30 frames, 0.01 s is 0.6 of a frame and
        // gives 1, 0.005 s is 0.3 and gives none.
        Frames(std::lround(command.x / kFrame));
        return {};
      case Kind::Frames:
        Frames(command.count);
        return {};
      case Kind::Money:
        Component<game::MoneyComponent>("GameComponents")
            .AddMoney(static_cast<uint64_t>(command.count));
        return {};
      case Kind::Xp:
        Controller<game::GameController>().ReceiveExperiencePoints({0, 0, 0},
                                                                   static_cast<float>(command.x));
        return {};
      case Kind::Save:
        if (Saves().Save()) return {};
        // Remembered apart from the message, because Run picks the exit code by it.
        saveFailed_ = true;
        return "save failed: " + Saves().lastSaveError;
      case Kind::Dump:
        // One line of JSON per dump, flushed at once so that a reader on a pipe gets it while the
        // script goes on.
        out_ << StateDump::Capture(engine_).dump() << '\n';
        out_.flush();
        return {};
      case Kind::Claim:
        // Claim and the three cases after it are given frames_, so they can let the game run on
        // while they work.
        return ScriptProgression::Claim(engine_, command.text, frames_);
      case Kind::Upgrade:
        return ScriptProgression::Upgrade(engine_, command.text, command.stat, frames_);
      case Kind::Console:
        return ScriptProgression::Console(engine_, command.text, frames_);
      case Kind::Button:
        return ScriptProgression::Button(engine_, command.text, frames_);
    }
    return {};
  }

 private:
  game::SaveLoadController& Saves() { return *game::SaveLoadController::instance; }
  game::CursorController& Cursors() { return Controller<game::CursorController>(); }
  template <class T>
  T& Controller() {
    return Component<T>("GameController");
  }
  // Neither lookup is checked for null, so the object and its component must be in the current
  // scene. The inGame_ test in Execute holds back commands that would come here too early.
  template <class T>
  T& Component(const char* object) {
    return *engine_.scene().Find(object)->GetComponent<T>();
  }

  // Shared by new and load, which set slotID beforehand. The save is loaded before the scene is
  // entered.
  std::string StartGame() {
    Saves().Load();
    engine_.LoadScene(game::GameSceneBuilder::kSceneName);
    // Success is judged by the scene the engine is now in. A later load that fails clears the flag
    // again, and that ends the script.
    inGame_ = engine_.SceneName() == game::GameSceneBuilder::kSceneName;
    if (!inGame_) return "the game scene could not be loaded";
    // One step, so that the new scene has run a frame before the next command touches it.
    Frames(1);
    return {};
  }

  // The pointer at a world position, as the mouse would put it there.
  void Move(double x, double y) {
    const engine::Camera* camera = engine_.graphics().MainCamera();
    // Without a main camera a world position has no place on the screen, so the pointer stays
    // where it was.
    if (!camera) return;
    const engine::Vec3 screen =
        camera->WorldToScreen({static_cast<float>(x), static_cast<float>(y), 0});
    engine_.input().Queue(engine::InputEvent::Pointer(kMouse, screen.XY()));
  }

  void Frames(long long count) {
    for (long long i = 0; i < count; ++i)
      engine_.Step(kFrame);
  }

  engine::Engine& engine_;
  // Captures `this`, so a Runner has to stay where it was made; a copy's function would still step
  // through the first one.
  const ScriptProgression::Frames frames_ = [this](long count) { Frames(count); };
  std::ostream& out_;
  bool inGame_ = false;
  bool saveFailed_ = false;

 public:
  // A save that failed ends the run as a failure of the game, not of the script.
  bool SaveFailed() const { return saveFailed_; }
};

// Nullopt means the file could not be opened; an empty file gives an empty string.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path);
  if (!file) return std::nullopt;
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

// Returns 0 when the commands all ran, kBadScript when the script does not parse or a command
// cannot run, and 1 for trouble with files, content, templates or saving. When a screenshot is
// asked for, its result becomes the code.
int ScriptMode::Run(const Options& options, std::ostream& out, std::ostream& err) {
  // A folder opens as a file and reads as nothing, which would be an empty script that passes.
  if (std::error_code error; std::filesystem::is_directory(options.script, error)) {
    err << options.script.string() << ": is a folder, not a script\n";
    return 1;
  }
  const auto text = ReadFile(options.script);
  if (!text) {
    err << options.script.string() << ": cannot be read\n";
    return 1;
  }
  // Parsed as a whole before anything runs, so a mistake on the last line is reported without
  // playing the lines before it.
  const auto parsed = ScriptParser::Parse(*text);
  if (!parsed) {
    err << options.script.string() << ": " << parsed.error << '\n';
    return kBadScript;
  }
  const auto content = game::ContentLoader::Load(options.dataDir);
  if (!content) {
    err << "content error: " << content.error << '\n';
    return 1;
  }
  // Remembered so that only a folder made here is deleted at the end, never one the caller named.
  const bool ownFolder = !options.saveDir;
  std::filesystem::path saveDir;
  try {
    saveDir = ownFolder ? FreshTemporaryFolder() : *options.saveDir;
    // Makes a named folder that is missing, and does nothing for one that exists. It throws on
    // failure, as FreshTemporaryFolder does, hence the shared catch.
    std::filesystem::create_directories(saveDir);
  } catch (const std::exception& failure) {
    err << failure.what() << '\n';
    return 1;
  }

  // The block below bounds the engine's life, so that the engine is destroyed before its save
  // folder is removed.
  int code = 0;
  {
    engine::Engine engine(options.seed);
    engine.log().SetSink(engine::Log::StderrSink(engine::LogLevel::Warning));
    engine.input().actions().LoadFile((options.dataDir / "input" / "actions.json").string());
    // The devices are announced first, ahead of the events that use their ids.
    engine.input().Queue(engine::InputEvent::Added(kKeyboard, "Keyboard", "script keyboard"));
    engine.input().Queue(engine::InputEvent::Added(kMouse, "Mouse", "script mouse"));

    GameStart::MakeSaveController(engine, saveDir);
    std::string templateError;
    if (!GameStart::RegisterScenes(engine, content.content, options.dataDir, templateError)) {
      err << "template error: " << templateError << '\n';
      // No return here: the loop below gets an empty list, and the clean-up at the end still runs.
      code = 1;
    }

    Runner runner(engine, out);
    for (const ScriptCommand& command :
         code == 0 ? parsed.commands : std::vector<ScriptCommand>{}) {
      const std::string problem = runner.Execute(command);
      if (!problem.empty()) {
        err << options.script.string() << ": line " << command.line << ": " << problem << '\n';
        // Tells a game that could not save from a script that asked for something impossible.
        code = runner.SaveFailed() ? 1 : kBadScript;
        break;
      }
    }
    // Taken only after a run without errors, and from the same engine, so the picture shows the
    // game as the script left it, one frame on.
    if (code == 0 && !options.screenshot.empty()) {
      WindowOptions shot;
      shot.frames = 1;
      shot.audio = false;
      shot.screenshot = options.screenshot.string();
      shot.dataFolder = options.dataDir.string();
      code = RunHeadlessShot(engine, shot);
    }
    // The static pointer would otherwise outlive the controller, which goes with the engine at the
    // end of this block.
    game::SaveLoadController::instance = nullptr;
  }
  if (ownFolder) {
    // A folder that cannot be removed does not change the result of the run.
    std::error_code ignored;
    std::filesystem::remove_all(saveDir, ignored);
  }
  return code;
}

}  // namespace app
