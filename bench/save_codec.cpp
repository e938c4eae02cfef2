// Writes and reads one save of 10,000 plants with our codec as the game does (the same calls,
// the allocator as the game leaves it), then has the .NET formatter under Mono do the same with
// the same save (tests/interop/peer, compiled here with mcs), and prints how many times faster
// ours is each way. The figures are the median of the repetitions asked for, whether the runs
// or only their aggregates are reported; a figure that was not measured is said to be so.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/persistence/save_file_codec.h"
#include "tests/interop/save_fixture.h"

namespace {

constexpr int kPlants = 10000;

void BM_WriteSave(benchmark::State& state) {
  const game::SaveData record = sunpatch_test::ManyPlants(kPlants);
  for (auto _ : state) {
    auto written = game::SaveFileCodec::Write(record);
    benchmark::DoNotOptimize(written.bytes.data());
  }
}
BENCHMARK(BM_WriteSave)->Unit(benchmark::kMillisecond);

void BM_ReadSave(benchmark::State& state) {
  const std::string bytes = game::SaveFileCodec::Write(sunpatch_test::ManyPlants(kPlants)).bytes;
  for (auto _ : state) {
    auto read = game::SaveFileCodec::ReadSaveData(bytes);
    if (!read.record) {
      state.SkipWithError(read.error.c_str());
      break;
    }
    benchmark::DoNotOptimize(read.record->plants.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadSave)->Unit(benchmark::kMillisecond);

constexpr double kTarget = 30;

// Keeps each benchmark's real time per iteration, in milliseconds: every repetition, and the
// medians and means of those that are reported only as aggregates.
class Recorder : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const double toMs = 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
      const double ms = run.GetAdjustedRealTime() * toMs;
      Figures& figures = byName_[run.run_name.function_name];
      if (run.run_type == Run::RT_Iteration) {
        figures.runs.push_back(ms);
      } else if (run.aggregate_name == "median") {
        figures.median = ms;
      } else if (run.aggregate_name == "mean") {
        figures.mean = ms;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // The median time of a benchmark, or a negative number if it did not run.
  double Milliseconds(const std::string& name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return -1;
    std::vector<double> runs = it->second.runs;
    if (!runs.empty()) {
      std::sort(runs.begin(), runs.end());
      const size_t mid = runs.size() / 2;
      return runs.size() % 2 ? runs[mid] : (runs[mid - 1] + runs[mid]) / 2;
    }
    if (it->second.median > 0) return it->second.median;
    return it->second.mean > 0 ? it->second.mean : -1;
  }

 private:
  struct Figures {
    std::vector<double> runs;
    double median = -1;
    double mean = -1;
  };
  std::map<std::string, Figures> byName_;
};

// One row of the comparison; false when there is no figure to compare.
bool Row(const char* what, double ours, double theirs) {
  if (ours <= 0 || theirs <= 0) {
    std::printf("%-8s %12s %20s %8s\n", what, ours > 0 ? std::to_string(ours).c_str() : "-",
                theirs > 0 ? std::to_string(theirs).c_str() : "-", "not measured");
    return false;
  }
  const double ratio = theirs / ours;
  std::printf("%-8s %12.3f %20.3f %7.1fx  %s\n", what, ours, theirs, ratio,
              ratio >= kTarget ? "target met" : "target NOT met");
  return ratio >= kTarget;
}

int Shell(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return -1;
  std::array<char, 4096> buffer;
  size_t got;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    output.append(buffer.data(), got);
  const int status = ::pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  benchmark::Shutdown();

  std::string output;
  if (Shell("command -v mcs >/dev/null && command -v mono >/dev/null", output) != 0) {
    std::printf("\nmcs or mono is not installed: no comparison with the .NET formatter\n");
    return 0;
  }
  const std::filesystem::path peer = std::filesystem::temp_directory_path() /
                                     ("sunpatch-bench-peer-" + std::to_string(::getpid()));
  std::filesystem::create_directories(peer);
  const std::string source = std::string(SUNPATCH_SOURCE_DIR) + "/tests/interop/peer/";
  const std::string compile =
      "cd '" + peer.string() +
      "' && mcs -nologo -optimize+ -target:library -out:Assembly-CSharp.dll '" + source +
      "Records.cs' 2>&1 && mcs -nologo -optimize+ -out:peer.exe " + "-r:Assembly-CSharp.dll '" +
      source + "Peer.cs' 2>&1";
  if (Shell(compile, output) != 0) {
    std::printf("the .NET peer does not compile:\n%s\n", output.c_str());
    return 1;
  }
  const std::string theirFile = (peer / "save.dat").string();
  if (Shell("mono '" + (peer / "peer.exe").string() + "' bench " + std::to_string(kPlants) +
                " 20 '" + theirFile + "'",
            output) != 0) {
    std::printf("the .NET peer failed:\n%s\n", output.c_str());
    return 1;
  }
  std::map<std::string, double> theirs;
  std::istringstream lines(output);
  std::string key;
  double value;
  while (lines >> key >> value)
    theirs[key] = value;
  std::ifstream in(theirFile, std::ios::binary);
  std::stringstream theirBytes;
  theirBytes << in.rdbuf();
  const bool same =
      theirBytes.str() == game::SaveFileCodec::Write(sunpatch_test::ManyPlants(kPlants)).bytes;
  std::filesystem::remove_all(peer);

  const double ourWrite = recorder.Milliseconds("BM_WriteSave");
  const double ourRead = recorder.Milliseconds("BM_ReadSave");
  std::printf("\nOne save of %d plants (%.0f bytes; our file and the .NET formatter's are %s)\n",
              kPlants, theirs["bytes"], same ? "byte for byte the same" : "NOT the same");
  std::printf("%-8s %12s %20s %8s   target: at least %.0fx faster\n", "", "ours (ms)",
              ".NET under Mono (ms)", "ratio", kTarget);
  const bool write = Row("write", ourWrite, theirs["serialize_ms"]);
  const bool read = Row("read", ourRead, theirs["deserialize_ms"]);
  std::printf("target (at least %.0fx faster both ways, the same bytes): %s\n", kTarget,
              write && read && same ? "met" : "NOT met");
  return 0;
}
