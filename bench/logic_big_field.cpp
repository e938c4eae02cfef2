// Game-logic frames of the real "Game" scene on a big field: 64 x 64 tiles, every one of the
// 16,384 cells planted, every plant watered and lit, ticking once a second. A frame here is
// everything the game does in a frame but drawing. Target: a mean of at most 1 ms.
// The same with 500 crows wandering in the physics step, on the open field and on the planted
// one. Target: a mean of at most 1.5 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/engine.h"
#include "game/content/content_loader.h"
#include "game/content/plant_data.h"
#include "game/core/game_controller.h"
#include "game/core/utils.h"
#include "game/creatures/ai_movement.h"
#include "game/creatures/enemies_controller.h"
#include "game/creatures/enemy.h"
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
  explicit BigField(bool planted = true)
      : saveDir_(std::filesystem::temp_directory_path() / "sunpatch-bench-big-field") {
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
    for (int x = 0; x < (planted ? 2 * kTiles : 0); ++x) {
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
  // Crows set wandering at random places of the field; none looks for a plant during the run.
  void SpawnCrows(int count) {
    enemies_ = engine_.scene().Find("GameController")->GetComponent<game::EnemiesController>();
    enemies_->maxEnemies = count;
    for (int i = 0; i < count; ++i) {
      const engine::Vec2 at = game::Utils::GetRandomLocationInLevel(
          engine_.random(), game::GameController::levelBounds);
      engine::GameObject* object = enemies_->SpawnPrefab("crow", at, {}, false);
      auto* crow = object->GetComponent<game::Enemy>();
      crow->findTargetTimer = 1e9f;
      crow->aiMovement->minWanderTime = 1000;
      crow->aiMovement->maxWanderTime = 1001;
      crow->aiMovement->Wander();
    }
    engine_.Step(kFrame);
  }
  // Creatures that moved in the physics step of the last frame.
  int Moving() const {
    int moving = 0;
    for (const game::Enemy* enemy : enemies_->activeEnemies)
      moving += enemy->aiMovement->velocity > 0 && !enemy->aiMovement->reachedDestination;
    return moving;
  }
  size_t Planted() const { return planted_; }

 private:
  std::filesystem::path saveDir_;
  engine::Engine engine_{1};
  game::SaveLoadController* saves_ = nullptr;
  size_t planted_ = 0;
  game::EnemiesController* enemies_ = nullptr;
};

// Times each frame of the run; `afterFrame` sees the field after each, outside the timing.
template <class F>
void TimeFrames(benchmark::State& state, BigField& field, F afterFrame) {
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
    state.PauseTiming();
    afterFrame();
    state.ResumeTiming();
  }
  state.counters["plants"] = static_cast<double>(field.Planted());
  state.counters["mean_ms"] = frames ? total / frames * 1e3 : 0;
  state.counters["worst_ms"] = worst * 1e3;
}

void BM_LogicFrameFullField(benchmark::State& state) {
  BigField field;
  if (field.Planted() != 4u * kTiles * kTiles) {
    state.SkipWithError("the field is not full");
    return;
  }
  TimeFrames(state, field, [] {});
}
// Whole seconds of play, so that every run includes the same number of once-a-second ticks.
BENCHMARK(BM_LogicFrameFullField)->Iterations(600)->Unit(benchmark::kMicrosecond);

void BM_LogicFrameCreatures(benchmark::State& state) {
  constexpr int kCreatures = 500;
  BigField field(state.range(0) != 0);
  field.SpawnCrows(kCreatures);
  int leastMoving = kCreatures;
  TimeFrames(state, field, [&] { leastMoving = std::min(leastMoving, field.Moving()); });
  state.counters["least_moving"] = leastMoving;
}
// Range 0: the open field without plants; 1: every cell planted as well.
BENCHMARK(BM_LogicFrameCreatures)->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
