// Drawing a field fully planted, zoomed out, with the software renderer: the draw calls must not
// grow with the field (only what the view shows is drawn) and a frame must stay within 8 ms.
//
//   SDL_VIDEODRIVER is forced to the dummy driver, which draws with the software renderer.
//   build/bench/bench_draw_field

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "backend/sdl/sdl_platform.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/global_light.h"
#include "engine/render/graphics.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/tile.h"
#include "engine/render/tile_map_layer.h"

namespace {

using namespace engine;

const char* kCrops[] = {"carrot", "tomato", "potato", "strawberry", "pumpkin", "sunflower"};

// A field of `tiles` x `tiles` land tiles, all soil, a plant on each of its cells (four per
// tile), grass around it and the fence; the camera at its farthest zoom over the middle.
void BuildField(Engine& engine, int tiles) {
  Scene& scene = engine.scene();
  GameObject& rig = scene.CreateObject("Main Camera");
  rig.AddComponent<Camera>().orthographicSize = 4;
  scene.CreateObject("Sun").AddComponent<GlobalLight>().color = {1, 0.97f, 0.92f, 1};
  auto grassTile = std::make_shared<RuleTile>("grass");
  auto soilTile = std::make_shared<Tile>("soil");
  auto fenceTile = std::make_shared<RuleTile>("fence_border");
  fenceTile->AddRule("xxxxxxxx", "");
  auto layer = [&](const char* name, const char* sorting) -> TileMapLayer& {
    auto& l = scene.CreateObject(name).AddComponent<TileMapLayer>();
    l.SetSortingLayer(sorting);
    return l;
  };
  TileMapLayer& grass = layer("GrassTilemap", "Ground");
  TileMapLayer& sand = layer("SandTilemap", "Ground");
  TileMapLayer& fence = layer("FenceTilemap", "Objects");
  const int half = tiles / 2;
  for (int y = -half - 4; y < half + 4; ++y) {
    for (int x = -half - 4; x < half + 4; ++x) {
      const bool inside = x >= -half && x < half && y >= -half && y < half;
      (inside ? sand : grass).SetTile({x, y}, inside ? soilTile : grassTile);
      if (x >= -half - 1 && x <= half && y >= -half - 1 && y <= half)
        fence.SetTile({x, y}, fenceTile);
    }
  }
  Scene::BuildBatch batch(scene);
  for (int cy = 0; cy < tiles * 2; ++cy) {
    GameObject& row = scene.CreateObject("Plants Row " + std::to_string(cy));
    for (int cx = 0; cx < tiles * 2; ++cx) {
      const float x = 0.5f * static_cast<float>(cx) - static_cast<float>(half) + 0.25f;
      const float y = 0.5f * static_cast<float>(cy) - static_cast<float>(half) + 0.25f;
      GameObject& plant = scene.CreateObject("Plant", &row);
      plant.SetPosition({x, y, 0});
      // As the game sorts its things: one group per plant, ordered by height.
      plant.AddComponent<SortingGroup>().sortingOrder = static_cast<int>(-100 * y);
      auto& sprite =
          plant.AddComponent<SpriteRenderer>(kCrops[(cx + cy * 7) % 6], Vec2{0.46f, 0.46f});
      sprite.pivot = {0.5f, 0.3f};
      sprite.sortingOrder = static_cast<int>(-100 * y);
      sprite.SetSortingLayer("Objects");
    }
  }
}

void BM_DrawField(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine engine;
  BuildField(engine, static_cast<int>(state.range(0)));
  backend::PlatformOptions options;
  options.audio = false;
  options.vsync = false;
  options.spriteMap = std::string(SUNPATCH_SOURCE_DIR) + "/data/art/sprites.json";
  backend::SdlPlatform platform(engine, options);
  if (!platform.Open()) {
    state.SkipWithError("no display");
    return;
  }
  // The first frames paint the neighbour-aware tiles; they are not what a frame costs.
  for (int i = 0; i < 3; ++i) {
    engine.Step(1 / 60.0f);
    platform.Draw();
  }
  for (auto _ : state) {
    platform.PumpEvents();
    engine.Step(1 / 60.0f);
    platform.Draw();
    platform.Present();
  }
  state.counters["draw_calls"] = platform.DrawCalls();
  state.counters["items"] = static_cast<double>(platform.LastDrawList().items.size());
  state.counters["culled"] = static_cast<double>(platform.LastDrawList().culled);
  state.counters["sprites"] = static_cast<double>(engine.graphics().DrawableCount());
}

BENCHMARK(BM_DrawField)->Arg(12)->Arg(64)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
