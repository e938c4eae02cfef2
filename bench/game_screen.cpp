// A whole frame of the real game screen with the software renderer: the field of a new game,
// the heads-up display, and (argument 1) the phone open on the shop with the seed list, the
// heaviest the interface gets in play. Counts the draw calls; the frame time is the figure.
//
//   SDL_VIDEODRIVER is forced to the dummy driver, which draws with the software renderer.
//   build/bench/bench_game_screen

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game_start.h"
#include "app/windowed_run.h"
#include "backend/sdl/sdl_platform.h"
#include "engine/engine.h"
#include "game/content/content_loader.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/shop/phone_panel.h"
#include "game/presentation/shop/seeds_panel.h"

namespace {

namespace fs = std::filesystem;

void BM_GameScreen(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path data = fs::path(SUNPATCH_SOURCE_DIR) / "data";
  const fs::path saves =
      fs::temp_directory_path() / ("sunpatch-bench-screen-" + std::to_string(::getpid()));
  fs::remove_all(saves);

  engine::Engine engine;
  const auto content = game::ContentLoader::Load(data);
  std::string error;
  if (!content || !app::GameStart::RegisterScenes(engine, content.content, data, error)) {
    state.SkipWithError("the content does not load");
    return;
  }
  app::GameStart::MakeSaveController(engine, saves);
  app::WindowOptions window;
  window.dataFolder = data.string();
  window.audio = false;
  app::LoadPlatformData(engine, window);
  backend::PlatformOptions options;
  options.audio = false;
  options.vsync = false;
  options.spriteMap = (data / "art" / "sprites.json").string();
  backend::SdlPlatform platform(engine, options);
  if (!platform.Open()) {
    state.SkipWithError("no display");
    return;
  }
  // The first start goes straight into a new game.
  app::GameStart::EnterMainMenu(engine);
  for (int i = 0; i < 30 && engine.SceneName() != "Game"; ++i)
    engine.Step(1 / 60.0f);
  if (state.range(0) == 1) {
    engine.Step(1 / 60.0f);
    auto* phone = engine.scene().Find("PhonePanel")->GetComponent<game::PhonePanel>();
    phone->SetPhone(true);
    phone->ChangeState("Shop");
    engine.scene().Find("SeedsPanel")->GetComponent<game::SeedsPanel>()->Show(true);
  }
  // Panels slide into place and every text is rendered once before the frames that count.
  for (int i = 0; i < 120; ++i) {
    engine.Step(1 / 60.0f);
    platform.Draw();
    platform.Present();
  }
  for (auto _ : state) {
    platform.PumpEvents();
    engine.Step(1 / 60.0f);
    platform.Draw();
    platform.Present();
  }
  state.counters["draw_calls"] = platform.DrawCalls();
  game::SaveLoadController::instance = nullptr;
  fs::remove_all(saves);
}

BENCHMARK(BM_GameScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
