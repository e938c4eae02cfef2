// The pointer's query of the real "Game" scene: every frame the pointer input lists the
// interactive things under the pointer (all colliders at a point, then their interaction
// components). Here among 10,000 plants on a 64 x 64-tile field. Target: at most 20 us.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <vector>

#include "engine/engine.h"
#include "game/content/content_loader.h"
#include "game/content/plant_data.h"
#include "game/field/grid_controller.h"
#include "game/field/plants_controller.h"
#include "game/interaction/cursor_controller.h"
#include "game/interaction/input_controller.h"
#include "game/persistence/save_load_controller.h"
#include "game/scenes/game_scene_builder.h"

namespace {

constexpr int kTiles = 64;
constexpr int kPlants = 10000;

// Everything before the timed loop is setup, so the time per iteration covers only placing the
// cursor and one Raycast.
void BM_PointerQuery(benchmark::State& state) {
  const auto saveDir = std::filesystem::temp_directory_path() / "sunpatch-bench-pointer";
  {
    auto content = game::ContentLoader::Load(std::filesystem::path(SUNPATCH_SOURCE_DIR) / "data");
    if (!content) {
      state.SkipWithError(content.error.c_str());
      return;
    }
    engine::Engine engine{1};
    engine.storage().SetRoot(saveDir);
    engine::GameObject& holder = engine.scene().CreateObject("SaveLoadController");
    // LoadScene below replaces the scene, and the save record has to outlive that switch.
    holder.DontDestroyOnLoad();
    auto& saves = holder.AddComponent<game::SaveLoadController>();
    saves.Load();
    game::SaveData& record = *saves.saveData;
    record.newSave = false;
    record.SetLevelSize({kTiles, kTiles, 0});
    for (int x = 0; x < kTiles; ++x) {
      for (int y = 0; y < kTiles; ++y)
        record.lands.push_back(std::make_shared<game::LandData>(x, y));
    }
    game::GameSceneBuilder::Register(engine, {content.content});
    engine.LoadScene(game::GameSceneBuilder::kSceneName);
    engine.Step(1.0f / 60);

    auto* controller = engine.scene().Find("GameController");
    auto* plants = controller->GetComponent<game::PlantsController>();
    auto* grid = controller->GetComponent<game::GridController>();
    auto* cursors = controller->GetComponent<game::CursorController>();
    auto* input = controller->GetComponent<game::InputController>();
    // Each tile is 2 x 2 cells, so 64 x 64 tiles give 16,384 cell numbers.
    std::vector<int> cells(4 * kTiles * kTiles);
    for (size_t i = 0; i < cells.size(); ++i)
      cells[i] = static_cast<int>(i);
    // Taking the first kPlants numbers of a shuffled list puts no two plants on one cell, and the
    // fixed seed repeats the layout from run to run.
    std::shuffle(cells.begin(), cells.end(), std::mt19937(3));
    for (int i = 0; i < kPlants; ++i) {
      // A number splits into column and row of a grid 128 cells wide: 300 becomes {44, 2}.
      const engine::Vec2Int cell{cells[i] % (2 * kTiles), cells[i] / (2 * kTiles)};
      plants->SpawnPrefab("carrot", grid->GetWorldPositionGrid(cell), {}, false);
    }
    engine.Step(1.0f / 60);

    std::mt19937 random(5);
    // Points span -32 to 32 on both axes, and are drawn beforehand to keep the random generator
    // out of the timing.
    std::uniform_real_distribution<float> coordinate(-kTiles / 2.0f, kTiles / 2.0f);
    std::vector<engine::Vec3> points(4096);
    for (auto& point : points)
      point = {coordinate(random), coordinate(random), 0};
    size_t next = 0;
    size_t found = 0;
    for (auto _ : state) {
      // Raycast takes no argument: the point reaches it through the cursor controller, so it must
      // be set first. The index wraps, so query 4,097 reuses the first point.
      cursors->cursorWorldPosition = points[next++ % points.size()];
      input->Raycast();
      found += input->interactComponents.size();
      benchmark::DoNotOptimize(found);
    }
    state.counters["plants"] = static_cast<double>(plants->activePlants.size());
    // kAvgIterations divides the sum by the iterations: 500 components found in 1,000 queries
    // report 0.5.
    state.counters["hits_per_query"] =
        benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
    // The static pointer is cleared before the engine, which owns the controller, is destroyed at
    // the end of this block.
    game::SaveLoadController::instance = nullptr;
  }
  // The engine is gone by now, so nothing of it still uses the folder. With an error code, a
  // failed removal does not throw.
  std::error_code ignored;
  std::filesystem::remove_all(saveDir, ignored);
}
BENCHMARK(BM_PointerQuery)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
