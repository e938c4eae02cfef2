// Whole frames of the real screens with the software renderer (the dummy video driver): the
// main menu, the field of a new game with the heads-up display, and that field with the phone
// open on the shop and its seed list, the heaviest the interface gets in play. Each frame is
// events, logic, drawing and presenting, as the window runs it. Target: at most 3 ms a frame
// for the main menu and for the phone and shop (frame_ms is the mean of the run; the line
// "target" beside it says whether that run met it). Without a graphics card a frame is drawn
// again only where it changed; redrawn_screens says how much of the window that was, and the
// runs with whole=1 draw every frame whole.
//
//   build/bench/bench_game_screen

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "backend/sdl/frame_recorder.h"
#include "bench/screen_bench.h"
#include "game/presentation/shop/phone_panel.h"
#include "game/presentation/shop/seeds_panel.h"

namespace {

constexpr double kTargetMs = 3.0;

// `whole`: every frame drawn whole, as when everything moves (the camera pans, the light of the
// day steps), where otherwise only what changed since the frame before is drawn again.
void Measure(benchmark::State& state, bench_support::ScreenBench& screen, bool hasTarget,
             bool whole) {
  // Panels slide into place and every text is rendered once before the frames that count.
  for (int i = 0; i < 120; ++i)
    screen.Frame();
  double seconds = 0;
  long frames = 0;
  double redrawn = 0;
  for (auto _ : state) {
    if (whole) screen.Platform().Recorder()->Invalidate();
    const auto start = std::chrono::steady_clock::now();
    screen.Frame();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    redrawn += static_cast<double>(screen.Platform().RedrawnPixels());
    ++frames;
  }
  const double meanMs = frames > 0 ? seconds / static_cast<double>(frames) * 1e3 : 0;
  state.counters["draw_calls"] = screen.Platform().DrawCalls();
  state.counters["frame_ms"] = meanMs;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(screen.Platform().Renderer(), &width, &height);
  // Interface pixels blended per frame, in whole screens.
  state.counters["ui_blended_screens"] =
      width * height > 0 ? static_cast<double>(screen.Platform().InterfaceBlendedPixels()) /
                               (static_cast<double>(width) * height)
                         : 0;
  // Pixels drawn again per frame (the rest of the window is kept from the frame before).
  state.counters["redrawn_screens"] =
      width * height > 0 && frames > 0
          ? redrawn / static_cast<double>(frames) / (static_cast<double>(width) * height)
          : 0;
  if (hasTarget) {
    state.counters["target_ms"] = kTargetMs;
    state.SetLabel(meanMs <= kTargetMs ? "target met" : "over target");
  }
}

void BM_MainMenuScreen(benchmark::State& state) {
  bench_support::ScreenBench screen(true);
  if (!screen.Error().empty()) {
    state.SkipWithError(screen.Error().c_str());
    return;
  }
  for (int i = 0; i < 30; ++i)
    screen.Frame();
  if (screen.Engine().SceneName() != "MainMenu") {
    state.SkipWithError("the game did not stay on the main menu");
    return;
  }
  Measure(state, screen, true, state.range(0) == 1);
}
// Argument 1 draws every frame whole.
BENCHMARK(BM_MainMenuScreen)
    ->ArgName("whole")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The first argument 1 opens the phone on the shop; the second draws every frame whole.
void BM_GameScreen(benchmark::State& state) {
  bench_support::ScreenBench screen(false);
  if (!screen.Error().empty()) {
    state.SkipWithError(screen.Error().c_str());
    return;
  }
  engine::Engine& engine = screen.Engine();
  for (int i = 0; i < 30 && engine.SceneName() != "Game"; ++i)
    screen.Frame();
  if (engine.SceneName() != "Game") {
    state.SkipWithError("no new game started");
    return;
  }
  if (state.range(0) == 1) {
    screen.Frame();
    auto* phone = engine.scene().Find("PhonePanel")->GetComponent<game::PhonePanel>();
    phone->SetPhone(true);
    phone->ChangeState("Shop");
    engine.scene().Find("SeedsPanel")->GetComponent<game::SeedsPanel>()->Show(true);
  }
  Measure(state, screen, state.range(0) == 1, state.range(1) == 1);
}
BENCHMARK(BM_GameScreen)
    ->ArgNames({"shop", "whole"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
