// Game-logic frames of the real "Game" scene on a big field: 64 x 64 tiles, every one of the
// 16,384 cells planted, every plant watered and lit, ticking once a second. A frame here is
// everything the game does in a frame but drawing. Target: a mean of at most 1 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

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
  size_t Planted() const { return planted_; }
  game::SaveLoadController& Saves() { return *saves_; }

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

// The autosave on the same field: what a save costs the frame that starts it (every owner
// writes its records and the records are copied; encoding and writing run on a worker) beside
// the whole save as it ran on the frame before. Target: a frame's share of at most 2 ms.
void BM_SaveFrameShareFullField(benchmark::State& state) {
  BigField field;
  double share = 0;
  double whole = 0;
  long saves = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    const bool started = field.Saves().SaveInBackground();
    const auto frameShare = std::chrono::steady_clock::now() - start;
    const bool written = field.Saves().WaitForSaves();
    start = std::chrono::steady_clock::now();
    const bool again = field.Saves().Save();
    const auto onTheFrame = std::chrono::steady_clock::now() - start;
    if (!started || !written || !again) {
      state.SkipWithError(("the save failed: " + field.Saves().lastSaveError).c_str());
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(frameShare).count());
    share += std::chrono::duration<double>(frameShare).count();
    whole += std::chrono::duration<double>(onTheFrame).count();
    ++saves;
  }
  state.counters["plants"] = static_cast<double>(field.Planted());
  state.counters["frame_share_ms"] = saves ? share / saves * 1e3 : 0;
  state.counters["whole_save_ms"] = saves ? whole / saves * 1e3 : 0;
  state.counters["target_ms"] = 2;
}
BENCHMARK(BM_SaveFrameShareFullField)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
