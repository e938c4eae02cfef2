// From nothing to the first picture of the main menu, as the executable starts: the content and
// the texts read, the scenes registered, the sounds made, the window, renderer, sprite atlas
// and fonts opened, the menu built and its first frame drawn and presented (dummy video
// driver, software renderer). Target: at most 0.15 s.
//
//   build/bench/bench_start_first_frame

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/screen_bench.h"

namespace {

constexpr double kTargetSeconds = 0.15;

void BM_StartToFirstFrame(benchmark::State& state) {
  double seconds = 0;
  long runs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    {
      bench_support::ScreenBench screen(true);
      if (!screen.Error().empty()) {
        state.SkipWithError(screen.Error().c_str());
        return;
      }
      for (int i = 0; i < 5 && !screen.Frame(); ++i) {
      }
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      ++runs;
      // Closing the window and the sound worker is not part of the start.
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  const double mean = runs > 0 ? seconds / static_cast<double>(runs) : 0;
  state.counters["first_frame_s"] = mean;
  state.counters["target_s"] = kTargetSeconds;
  state.SetLabel(mean <= kTargetSeconds ? "target met" : "over target");
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
