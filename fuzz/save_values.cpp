// A save is a player's file, and a well-formed one may still hold any value: a NaN position, a
// level far beyond the curve, two plants on one cell. Whatever save the fuzzer makes, the real
// game scene loads it, plays, saves a file that loads again as it is, and plays on from that.
// Bytes that do not read as a save at all are the format reader's target and skipped here.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/nrbf/reader.h"
#include "game/content/content_loader.h"
#include "game/persistence/load_report.h"
#include "game/persistence/save_load_controller.h"
#include "game/scenes/game_scene_builder.h"
#include "game/scenes/template_values.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Enough for every first-frame step, and for the plants controller's once-a-second tick.
constexpr long kFramesPlayed = 61;

// The shipped content and templates, read once for the whole run.
const game::GameSceneBuilder::Setup& Setup() {
  static const game::GameSceneBuilder::Setup setup = [] {
    const std::filesystem::path data = SUNPATCH_SOURCE_DIR "/data";
    const game::ContentLoadResult content = game::ContentLoader::Load(data);
    std::string error;
    auto templates = game::TemplateValues::Load(data, error);
    if (!content || !templates) std::abort();
    return game::GameSceneBuilder::Setup{content.content, std::move(*templates)};
  }();
  return setup;
}

const std::filesystem::path& SaveRoot() {
  static const std::filesystem::path root =
      std::filesystem::temp_directory_path() /
      ("sunpatch-fuzz-save-values-" + std::to_string(::getpid()));
  return root;
}

// One game: the slot read, the scene entered and played for a while.
class Game {
 public:
  Game() {
    // The game's own commentary would drown the fuzzer's.
    engine_.log().SetSink(nullptr);
    engine_.storage().SetRoot(SaveRoot());
    engine::GameObject& holder = engine_.scene().CreateObject("SaveLoadController");
    holder.DontDestroyOnLoad();
    saves_ = &holder.AddComponent<game::SaveLoadController>();
    saves_->slotID = 0;
    game::GameSceneBuilder::Register(engine_, Setup());
  }
  ~Game() { game::SaveLoadController::instance = nullptr; }

  game::LoadReport Load() { return saves_->Load(); }
  void Play() {
    engine_.LoadScene(game::GameSceneBuilder::kSceneName);
    engine_.RunFrames(kFramesPlayed, kFrame);
  }
  bool Save() { return saves_->Save(); }

 private:
  engine::Engine engine_{1};
  game::SaveLoadController* saves_ = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!engine::nrbf::Reader::Read(bytes).ok()) return 0;

  std::error_code ignored;
  std::filesystem::remove_all(SaveRoot(), ignored);
  const std::filesystem::path slot = SaveRoot() / "slot0";
  std::filesystem::create_directories(slot);
  {
    std::ofstream file(slot / "save.dat", std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) std::abort();
  }

  {
    Game game;
    // A stream of other classes is a damaged file, set aside, and a fresh game: nothing new.
    if (game.Load().save != game::FileLoadOutcome::Loaded) return 0;
    game.Play();
    if (!game.Save()) __builtin_trap();
  }
  // What the game wrote from whatever it took in is a sound save.
  Game again;
  const game::LoadReport second = again.Load();
  if (second.save != game::FileLoadOutcome::Loaded || second.HadProblems()) __builtin_trap();
  again.Play();
  if (!again.Save()) __builtin_trap();
  std::filesystem::remove_all(SaveRoot(), ignored);
  return 0;
}
