// Writes and reads one save of 10,000 plants with our codec, then has the .NET formatter under
// Mono do the same with the same save (tests/interop/peer, compiled here with mcs), and prints
// how many times faster ours is each way.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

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
    benchmark::DoNotOptimize(read.record->plants.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadSave)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's real time per iteration, in milliseconds.
class Recorder : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const double toMs = 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
      milliseconds[run.benchmark_name()] = run.GetAdjustedRealTime() * toMs;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> milliseconds;
};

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
  // The .NET runtime keeps its heap between saves; a long-running game keeps ours too. Without
  // this, glibc hands every large buffer back to the kernel after each round and the timings
  // measure the virtual machine's page faults rather than the codec.
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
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

  const double ourWrite = recorder.milliseconds["BM_WriteSave"];
  const double ourRead = recorder.milliseconds["BM_ReadSave"];
  const double theirWrite = theirs["serialize_ms"];
  const double theirRead = theirs["deserialize_ms"];
  std::printf("\nOne save of %d plants (%.0f bytes; our file and the .NET formatter's are %s)\n",
              kPlants, theirs["bytes"], same ? "byte for byte the same" : "NOT the same");
  std::printf("%-8s %12s %20s %8s\n", "", "ours (ms)", ".NET under Mono (ms)", "ratio");
  std::printf("%-8s %12.3f %20.3f %7.1fx\n", "write", ourWrite, theirWrite, theirWrite / ourWrite);
  std::printf("%-8s %12.3f %20.3f %7.1fx\n", "read", ourRead, theirRead, theirRead / ourRead);
  const bool fastEnough = theirWrite / ourWrite >= 10 && theirRead / ourRead >= 10;
  std::printf("target (at least 10x faster both ways): %s\n", fastEnough ? "met" : "NOT met");
  return 0;
}
