#include <gtest/gtest.h>

#include "save_slots_fixture.h"

namespace {

namespace fs = std::filesystem;
using game::SaveLoadController;

// A game with the save controller, alone in its engine, so that a test can quit it.
struct Game {
  explicit Game(const fs::path& root) {
    engine.storage().SetRoot(root);
    engine.RegisterScene("MainMenu", [](engine::Scene& scene) {
      scene.CreateObject("SaveLoadController").AddComponent<SaveLoadController>();
    });
    engine.LoadScene("MainMenu");
    engine.Step(0.02f);
  }
  SaveLoadController& Saves() { return *SaveLoadController::instance; }
  engine::Engine engine;
};

void Fill(SaveLoadController& saves, uint64_t money, size_t plants) {
  saves.saveData->money = money;
  saves.statisticsData->miscStats.Set("coins_collected", static_cast<int32_t>(money));
  saves.saveData->plants.assign(plants, std::make_shared<game::PlantSaveData>(
                                            "carrot", engine::Vec3{1, 2}, engine::Rotation{}, 1.0f,
                                            1.0f, 1.0f, false, 0.0f, 1));
}

using SaveWorkerTest = sunpatch_test::SaveSlotsTest;

// Quitting while the worker still writes finishes the save: the next start loads all of it.
TEST(SaveWorkerQuitTest, ASaveInProgressWhenTheGameQuitsIsFinishedAndLoads) {
  const fs::path slots =
      fs::temp_directory_path() / ("sunpatch-quit-" + std::to_string(::getpid()));
  fs::remove_all(slots);
  {
    Game game(slots);
    game.Saves().Load();
    Fill(game.Saves(), 4242, 10000);
    ASSERT_TRUE(game.Saves().SaveInBackground());
    EXPECT_TRUE(game.Saves().Saving());
  }  // the game quits here, with the save started on this frame

  Game again(slots);
  const auto report = again.Saves().Load();
  EXPECT_EQ(report.save, game::FileLoadOutcome::Loaded);
  EXPECT_EQ(report.statistics, game::FileLoadOutcome::Loaded);
  EXPECT_FALSE(report.HadProblems());
  EXPECT_EQ(again.Saves().saveData->money, 4242u);
  EXPECT_EQ(again.Saves().saveData->plants.size(), 10000u);
  EXPECT_EQ(again.Saves().statisticsData->miscStats.Get("coins_collected"), 4242);
  fs::remove_all(slots);
}

// The second save waits for the first: the disk ends with the second, the backup with the first,
// and each is told in the order it was made, on the frames after.
TEST_F(SaveWorkerTest, TwoSavesInQuickSuccessionLeaveTheSecondOnDisk) {
  Controller().Load();
  std::vector<bool> told;
  auto listening =
      Controller().onSaveFinished.Subscribe([&](bool ok, std::string) { told.push_back(ok); });
  Fill(Controller(), 1, 5000);
  ASSERT_TRUE(Controller().SaveInBackground());
  Fill(Controller(), 2, 10);
  ASSERT_TRUE(Controller().SaveInBackground());
  // What the game does after the snapshot does not reach the disk.
  Fill(Controller(), 3, 1);
  EXPECT_TRUE(told.empty());
  while (Controller().Saving())
    engine.Step(0.02f);

  EXPECT_EQ(told, (std::vector<bool>{true, true}));
  EXPECT_EQ(SavedRecord(0).money, 2u);
  EXPECT_EQ(SavedRecord(0).plants.size(), 10u);
  auto backup = game::SaveFileCodec::ReadSaveData(Bytes(Slot(0, "save_backup.dat")));
  ASSERT_TRUE(backup.record) << backup.error;
  EXPECT_EQ(backup.record->money, 1u);
  auto statistics = game::SaveFileCodec::ReadStatisticsData(Bytes(Slot(0, "statistics.dat")));
  ASSERT_TRUE(statistics.record) << statistics.error;
  EXPECT_EQ(statistics.record->miscStats.Get("coins_collected"), 2);
}

// Killed between the two files, a save leaves its statistics one save behind; loading takes
// the pair before it. Files the note does not know (an import, a hand-made file) load as
// they are.
TEST_F(SaveWorkerTest, ASaveCutOffBetweenItsFilesLoadsThePairBeforeIt) {
  Controller().Load();
  Fill(Controller(), 10, 1);
  ASSERT_TRUE(Controller().Save());
  const std::string statisticsBefore = Bytes(Slot(0, "statistics.dat"));
  Fill(Controller(), 11, 1);
  ASSERT_TRUE(Controller().Save());
  // As if the process died after writing "save.dat": the statistics are those of the save before.
  std::ofstream(Slot(0, "statistics.dat"), std::ios::binary | std::ios::trunc) << statisticsBefore;

  auto report = Controller().Load();
  EXPECT_FALSE(report.HadProblems());
  EXPECT_EQ(Controller().saveData->money, 10u);
  EXPECT_EQ(Controller().statisticsData->miscStats.Get("coins_collected"), 10);
  EXPECT_TRUE(engine.log().Contains("cut off between its two files"));
  // Repaired: it loads the same again, and the next save is whole.
  Controller().Load();
  EXPECT_EQ(Controller().saveData->money, 10u);
  Fill(Controller(), 12, 1);
  ASSERT_TRUE(Controller().Save());
  Controller().Load();
  EXPECT_EQ(Controller().saveData->money, 12u);
  EXPECT_EQ(Controller().statisticsData->miscStats.Get("coins_collected"), 12);

  // A save file from elsewhere: not one of ours, so it loads beside the statistics on disk.
  game::SaveData imported;
  imported.newSave = false;
  imported.money = 77;
  std::ofstream(Slot(0, "save.dat"), std::ios::binary | std::ios::trunc)
      << game::SaveFileCodec::Write(imported).bytes;
  Controller().Load();
  EXPECT_EQ(Controller().saveData->money, 77u);
  EXPECT_EQ(Controller().statisticsData->miscStats.Get("coins_collected"), 12);
}

// Cut off before its statistics, a slot's first save belongs to no pair: the slot starts
// empty, and the half save is kept aside.
TEST_F(SaveWorkerTest, AFirstSaveCutOffBeforeItsStatisticsLeavesTheSlotEmpty) {
  Controller().Load();
  Fill(Controller(), 10, 1);
  ASSERT_TRUE(Controller().Save());
  fs::remove(Slot(0, "statistics.dat"));

  const auto report = Controller().Load();
  EXPECT_EQ(report.save, game::FileLoadOutcome::Missing);
  EXPECT_EQ(report.statistics, game::FileLoadOutcome::Missing);
  EXPECT_TRUE(Controller().saveData->newSave);
  EXPECT_EQ(Damaged(0).size(), 1u);
}

}  // namespace
