// Game-logic frames of the real "Game" scene on a big field: 64 x 64 tiles, every one of the
// 16,384 cells planted, every plant watered and lit, ticking once a second. A frame here is
// everything the game does in a frame but drawing. Target: a mean of at most 1 ms.
// The same with 500 crows wandering in the physics step, on the open field and on the planted
// one. Target: a mean of at most 1.5 ms.
// The same field with 1,000 built objects among the plants (every kind in turn, so a sixth of
// them sprinklers and a sixth lanterns, each tending the plants around it): at most 1.5 ms.
// And 500 creatures of every kind mixed on the planted field: at most 1.5 ms.

// BM_WorstFrameFullField adds drawing with the software renderer (dummy video driver) and
// reports the worst of ten seconds of frames. Target: no frame over 16.6 ms. The autosave's
// share is measured by the save benchmarks (ten seconds hold no autosave).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "backend/sdl/sdl_platform.h"
#include "engine/engine.h"
#include "game/content/content_loader.h"
#include "game/content/plant_data.h"
#include "game/core/game_controller.h"
#include "game/core/utils.h"
#include "game/creatures/ai_movement.h"
#include "game/creatures/bug.h"
#include "game/creatures/bugs_controller.h"
#include "game/creatures/enemies_controller.h"
#include "game/creatures/enemy.h"
#include "game/creatures/farmer.h"
#include "game/creatures/farmers_controller.h"
#include "game/creatures/pet.h"
#include "game/creatures/pets_controller.h"
#include "game/field/grid_controller.h"
#include "game/field/plant.h"
#include "game/field/plants_controller.h"
#include "game/items/objects_controller.h"
#include "game/persistence/save_load_controller.h"
#include "game/scenes/game_scene_builder.h"

namespace {

constexpr int kTiles = 64;
constexpr float kFrame = 1.0f / 60.0f;

class BigField {
 public:
  // `objects` built objects, of `kinds` in turn.
  explicit BigField(bool planted = true, int objects = 0,
                    std::vector<const char*> kinds = {"fence", "sign", "scarecrow", "sprinkler",
                                                      "lantern", "beehive"})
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
    auto* built = engine_.scene().Find("GameController")->GetComponent<game::ObjectsController>();
    // Spread evenly: one cell in sixteen, each kind of object in turn.
    for (int i = 0; i < objects; ++i) {
      const int cell = i * 16 + 7;
      const engine::Vec3 at =
          grid->GetWorldPositionGrid({cell / (2 * kTiles), cell % (2 * kTiles)});
      if (built->SpawnPrefab(kinds[i % kinds.size()], at, {}, false)) ++objects_;
    }
    // Carrots that keep growing for the whole run, so the field stays full.
    plants->GetPlantData("carrot")->growTime.value = 1e9f;
    for (int x = 0; x < (planted ? 2 * kTiles : 0); ++x) {
      for (int y = 0; y < 2 * kTiles; ++y) {
        if (!built->GridEmpty({x, y})) continue;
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
  // Besides the crows (and the bees of the hives built), `each` pets, farmers and butterflies
  // at random places, each going about its own business.
  void SpawnCompany(int each) {
    auto* controller = engine_.scene().Find("GameController");
    auto* pets = controller->GetComponent<game::PetsController>();
    auto* farmers = controller->GetComponent<game::FarmersController>();
    bugs_ = controller->GetComponent<game::BugsController>();
    bugs_->maxBugs = each;
    const char* petKinds[] = {"cat", "dog", "chicken"};
    for (int i = 0; i < each; ++i) {
      auto at = [&] {
        return engine::Vec3{game::Utils::GetRandomLocationInLevel(
            engine_.random(), game::GameController::levelBounds)};
      };
      pets->SpawnPrefab(petKinds[i % 3], at(), {}, false);
      farmers->SpawnPrefab("farmer", at(), {}, false);
      // Butterflies that outlive the run.
      bugs_->SpawnPrefab("butterfly", at(), {}, false)->GetComponent<game::Bug>()->secondsAlive =
          100000;
    }
    pets_ = pets;
    farmers_ = farmers;
    engine_.Step(kFrame);
  }
  int Creatures() const {
    return Count(enemies_ ? &enemies_->activeEnemies : nullptr) +
           Count(pets_ ? &pets_->activePets : nullptr) +
           Count(farmers_ ? &farmers_->activeFarmers : nullptr) +
           Count(bugs_ ? &bugs_->activeBugs : nullptr);
  }
  // Creatures that moved in the physics step of the last frame.
  int Moving() const {
    return MovingIn(enemies_ ? &enemies_->activeEnemies : nullptr) +
           MovingIn(pets_ ? &pets_->activePets : nullptr) +
           MovingIn(farmers_ ? &farmers_->activeFarmers : nullptr) +
           MovingIn(bugs_ ? &bugs_->activeBugs : nullptr);
  }
  engine::Engine& Engine() { return engine_; }
  size_t Planted() const { return planted_; }
  int Objects() const { return objects_; }
  game::SaveLoadController& Saves() { return *saves_; }

 private:
  std::filesystem::path saveDir_;
  engine::Engine engine_{1};
  game::SaveLoadController* saves_ = nullptr;
  size_t planted_ = 0;
  template <class T>
  static int Count(const std::vector<T*>* list) {
    return list ? static_cast<int>(list->size()) : 0;
  }
  template <class T>
  static int MovingIn(const std::vector<T*>* list) {
    int moving = 0;
    if (!list) return 0;
    for (const T* creature : *list)
      moving += creature->aiMovement->velocity > 0 && !creature->aiMovement->reachedDestination;
    return moving;
  }

  game::EnemiesController* enemies_ = nullptr;
  game::PetsController* pets_ = nullptr;
  game::FarmersController* farmers_ = nullptr;
  game::BugsController* bugs_ = nullptr;
  int objects_ = 0;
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

// 500 creatures of every kind: 100 crows, 100 bees from 100 hives, 100 pets, 100 farmers
// tending the plants around them and 100 butterflies, on the fully planted field.
void BM_LogicFrameMixedCreatures(benchmark::State& state) {
  constexpr int kEach = 100;
  BigField field(true, kEach, {"beehive"});
  field.SpawnCrows(kEach);
  field.SpawnCompany(kEach);
  if (field.Objects() != kEach || field.Creatures() != 5 * kEach) {
    state.SkipWithError("the creatures are not all there");
    return;
  }
  int leastMoving = field.Creatures();
  TimeFrames(state, field, [&] { leastMoving = std::min(leastMoving, field.Moving()); });
  state.counters["creatures"] = field.Creatures();
  state.counters["least_moving"] = leastMoving;
}
BENCHMARK(BM_LogicFrameMixedCreatures)->Iterations(600)->Unit(benchmark::kMicrosecond);

void BM_LogicFrameFullFieldWithObjects(benchmark::State& state) {
  constexpr int kObjects = 1000;
  BigField field(true, kObjects);
  if (field.Objects() != kObjects || field.Planted() != 4u * kTiles * kTiles - kObjects) {
    state.SkipWithError("the objects or the plants are not all there");
    return;
  }
  state.counters["objects"] = field.Objects();
  TimeFrames(state, field, [] {});
}
BENCHMARK(BM_LogicFrameFullFieldWithObjects)->Iterations(600)->Unit(benchmark::kMicrosecond);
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
