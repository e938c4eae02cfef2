// Game-logic frames of the real "Game" scene on a big field: 64 x 64 tiles, every one of the
// 16,384 cells planted, every plant watered and lit, ticking once a second. A frame here is
// everything the game does in a frame but drawing. Target: a mean of at most 1 ms.
// BM_WorstFrameFullField adds drawing with the software renderer (dummy video driver) and
// reports the worst of ten seconds of frames. Target: no frame over 16.6 ms. The autosave's
// share is measured by the save benchmarks (ten seconds hold no autosave).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "backend/sdl/sdl_platform.h"
#include "engine/engine.h"
#include "game/content/content_loader.h"
#include "game/content/plant_data.h"
#include "game/field/grid_controller.h"
#include "game/field/plant.h"
#include "game/field/plants_controller.h"
#include "game/persistence/save_load_controller.h"
#include "game/scenes/game_scene_builder.h"

namespace {

constexpr int kTiles = 64;
constexpr float kFrame = 1.0f / 60.0f;

class BigField {
 public:
  BigField() : saveDir_(std::filesystem::temp_directory_path() / "sunpatch-bench-big-field") {
    auto content = game::ContentLoader::Load(std::filesystem::path(SUNPATCH_SOURCE_DIR) / "data");
    if (!content) throw std::runtime_error(content.error);
    engine_.storage().SetRoot(saveDir_);
    engine::GameObject& holder = engine_.scene().CreateObject("SaveLoadController");
    holder.DontDestroyOnLoad();
    saves_ = &holder.AddComponent<game::SaveLoadController>();
    saves_->Load();
    // A saved game whose whole field of 64 x 64 tiles is open.
    game::SaveData& record = *saves_->saveData;
    record.newSave = false;
    record.SetLevelSize({kTiles, kTiles, 0});
    for (int x = 0; x < kTiles; ++x) {
      for (int y = 0; y < kTiles; ++y)
        record.lands.push_back(std::make_shared<game::LandData>(x, y));
    }
    game::GameSceneBuilder::Register(engine_, {content.content});
    engine_.LoadScene(game::GameSceneBuilder::kSceneName);
    engine_.Step(kFrame);

    auto* plants = engine_.scene().Find("GameController")->GetComponent<game::PlantsController>();
    auto* grid = engine_.scene().Find("GameController")->GetComponent<game::GridController>();
    // Carrots that keep growing for the whole run, so the field stays full.
    plants->GetPlantData("carrot")->growTime.value = 1e9f;
    for (int x = 0; x < 2 * kTiles; ++x) {
      for (int y = 0; y < 2 * kTiles; ++y) {
        engine::GameObject* object =
            plants->SpawnPrefab("carrot", grid->GetWorldPositionGrid({x, y}), {}, false);
        auto* plant = object->GetComponent<game::Plant>();
        plant->SetWater(1e6f);
        plant->SetSun(1e6f);
      }
    }
    planted_ = plants->activePlants.size();
    engine_.Step(kFrame);
  }
  ~BigField() {
    game::SaveLoadController::instance = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(saveDir_, ignored);
  }

  void Frame() { engine_.Step(kFrame); }
  engine::Engine& Engine() { return engine_; }
  size_t Planted() const { return planted_; }

 private:
  std::filesystem::path saveDir_;
  engine::Engine engine_{1};
  game::SaveLoadController* saves_ = nullptr;
  size_t planted_ = 0;
};

void BM_LogicFrameFullField(benchmark::State& state) {
  BigField field;
  if (field.Planted() != 4u * kTiles * kTiles) {
    state.SkipWithError("the field is not full");
    return;
  }
  double worst = 0;
  double total = 0;
  long frames = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    field.Frame();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    worst = std::max(worst, seconds);
    total += seconds;
    ++frames;
  }
  state.counters["plants"] = static_cast<double>(field.Planted());
  state.counters["mean_ms"] = frames ? total / frames * 1e3 : 0;
  state.counters["worst_ms"] = worst * 1e3;
}
// Whole seconds of play, so that every run includes the same number of once-a-second ticks.
BENCHMARK(BM_LogicFrameFullField)->Iterations(600)->Unit(benchmark::kMicrosecond);

void BM_WorstFrameFullField(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  BigField field;
  backend::PlatformOptions options;
  options.audio = false;
  options.vsync = false;
  options.spriteMap = std::string(SUNPATCH_SOURCE_DIR) + "/data/art/sprites.json";
  backend::SdlPlatform platform(field.Engine(), options);
  if (!platform.Open()) {
    state.SkipWithError("no display");
    return;
  }
  // Every sprite and text drawn once before the frames that count.
  for (int i = 0; i < 60; ++i) {
    field.Frame();
    platform.Draw();
    platform.Present();
  }
  double worst = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    platform.PumpEvents();
    field.Frame();
    platform.Draw();
    platform.Present();
    worst = std::max(
        worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  constexpr double kTargetMs = 16.6;
  state.counters["worst_ms"] = worst * 1e3;
  state.counters["target_ms"] = kTargetMs;
  state.SetLabel(worst * 1e3 <= kTargetMs ? "target met" : "over target");
}
BENCHMARK(BM_WorstFrameFullField)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
