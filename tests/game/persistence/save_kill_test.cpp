#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "save_slots_fixture.h"

namespace {

using game::FileLoadOutcome;
using game::SaveLoadController;

// The child: loads slot 0 and saves it over and over, each save one higher than the last, and
// reports every save that returned true down the pipe, until it is killed.
[[noreturn]] void SaveForever(const std::filesystem::path& root, int report) {
  {
    engine::Engine engine;
    engine.storage().SetRoot(root);
    engine.RegisterScene("MainMenu", [](engine::Scene& scene) {
      scene.CreateObject("SaveLoadController").AddComponent<SaveLoadController>();
    });
    engine.LoadScene("MainMenu");
    auto& controller = *SaveLoadController::instance;
    controller.Load();
    for (uint64_t count = controller.saveData->money;;) {
      ++count;
      controller.saveData->money = count;
      controller.statisticsData->miscStats.Set("coins_collected", static_cast<int32_t>(count));
      // Enough plants that a write takes a while and a kill lands inside one.
      controller.saveData->plants.assign(
          200, std::make_shared<game::PlantSaveData>("carrot", engine::Vec3{}, engine::Rotation{},
                                                     1.0f, 1.0f, 1.0f, false, 0.0f, 1));
      if (controller.Save() && ::write(report, &count, sizeof count) != sizeof count) break;
    }
  }
  ::_exit(0);
}

// A process killed at any moment while saving leaves a slot that loads, with at most the save
// it was making lost, and the slot's two files from one save.
TEST(SaveKillTest, ASlotKilledWhileSavingAlwaysLoads) {
  const auto root =
      std::filesystem::temp_directory_path() / ("sunpatch-kill-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::mt19937 random(20250601);
  // A save that returned true is never lost; the one in flight when the kill came may or may
  // not have reached the disk, in either file.
  uint64_t durable = 100;  // a fresh slot holds 100 coins
  uint64_t start = 100;    // what the slot held when the round began
  for (int round = 0; round < 60; ++round) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      SaveForever(root, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    // Most rounds let the child finish a save first, so that the kill lands among saves however
    // fast this machine is; the others kill it at any moment, while it starts or loads too.
    uint64_t count;
    uint64_t lastReported = start;
    bool saved = false;
    bool waited = true;
    if (round % 4 != 0) {
      pollfd ready{pipeEnds[0], POLLIN, 0};
      waited = ::poll(&ready, 1, 30000) == 1 &&
               ::read(pipeEnds[0], &count, sizeof count) == static_cast<ssize_t>(sizeof count);
      lastReported = count;
      saved = waited;
    }
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    while (::read(pipeEnds[0], &count, sizeof count) == sizeof count) {
      lastReported = count;
      saved = true;
    }
    ::close(pipeEnds[0]);
    ASSERT_TRUE(waited) << "round " << round << ": the child saved nothing in 30 s";
    if (saved) durable = lastReported;
    const uint64_t inFlight = lastReported + 1;

    engine::Engine engine;
    engine.storage().SetRoot(root);
    engine.RegisterScene("MainMenu", [](engine::Scene& scene) {
      scene.CreateObject("SaveLoadController").AddComponent<SaveLoadController>();
    });
    engine.LoadScene("MainMenu");
    auto& controller = *SaveLoadController::instance;
    const auto report = controller.Load();
    SCOPED_TRACE("round " + std::to_string(round));
    EXPECT_FALSE(report.HadProblems()) << report.problems.front();
    const uint64_t money = controller.saveData->money;
    EXPECT_GE(money, durable);
    EXPECT_LE(money, inFlight);
    // The save and the statistics always come from the same save: never one of them a save
    // ahead of the other.
    if (report.save == FileLoadOutcome::Missing) {
      EXPECT_EQ(report.statistics, FileLoadOutcome::Missing);
    } else {
      EXPECT_EQ(report.statistics, FileLoadOutcome::Loaded);
      EXPECT_EQ(static_cast<uint64_t>(controller.statisticsData->miscStats.Get("coins_collected")),
                money);
    }
    start = money;
  }
  std::filesystem::remove_all(root);
}

}  // namespace
