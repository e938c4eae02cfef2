// Makes the game's sounds from data/audio/sounds.json as the start does (the same Render call
// per recipe, in the file's order): one benchmark per clip, and BM_AllSounds for the whole batch
// that the sound worker makes at start, whose time per iteration is the total in milliseconds.
// The counter "samples" is how many samples a clip (or the batch) holds.
//
//   build/bench/bench_sound_synthesis [--benchmark_filter=AllSounds]

#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/synthesizer.h"

namespace {

using nlohmann::json;

const std::string kRecipes = std::string(SUNPATCH_SOURCE_DIR) + "/data/audio/sounds.json";

json ReadClips() {
  std::ifstream file(kRecipes);
  json document = json::parse(file, nullptr, false);
  if (document.is_discarded() || !document.contains("clips") || !document["clips"].is_object()) {
    return json::object();
  }
  return document["clips"];
}

void RenderOne(benchmark::State& state, const std::string& name, const json& recipe) {
  const engine::Synthesizer synthesizer;
  size_t samples = 0;
  for (auto _ : state) {
    const auto clip = synthesizer.Render(name, recipe);
    samples = clip->samples.size();
    benchmark::DoNotOptimize(clip->samples.data());
  }
  state.counters["samples"] = static_cast<double>(samples);
}

void RenderEvery(benchmark::State& state, const json& clips) {
  const engine::Synthesizer synthesizer;
  size_t samples = 0;
  for (auto _ : state) {
    samples = 0;
    for (const auto& [name, recipe] : clips.items()) {
      const auto clip = synthesizer.Render(name, recipe);
      samples += clip->samples.size();
      benchmark::DoNotOptimize(clip->samples.data());
    }
  }
  state.counters["samples"] = static_cast<double>(samples);
  state.counters["clips"] = static_cast<double>(clips.size());
}

}  // namespace

int main(int argc, char** argv) {
  static const json clips = ReadClips();
  if (clips.empty()) {
    benchmark::RegisterBenchmark("BM_AllSounds", [](benchmark::State& state) {
      state.SkipWithError(("no sound recipes in " + kRecipes).c_str());
    });
  } else {
    for (const auto& [name, recipe] : clips.items()) {
      benchmark::RegisterBenchmark(("BM_Sound/" + name).c_str(), [name = name, &recipe = recipe](
                                                                     benchmark::State& state) {
        RenderOne(state, name, recipe);
      })->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_AllSounds", [](benchmark::State& state) {
      RenderEvery(state, clips);
    })->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
