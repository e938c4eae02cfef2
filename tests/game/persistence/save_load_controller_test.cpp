/*
 * Runs the save controller against real files in a temporary folder and compares what it returns
 * with what is on disk. A typical test picks a slot through slotID, calls Load to get a record
 * into memory, changes it, saves it, and then reads the files back without the controller. Damage
 * is made by overwriting or cutting files between two calls, so the next Load or LoadSlotsInfo has
 * to cope with it. The test without a save folder builds its own engine instead of using the
 * fixture.
 */
#include <gtest/gtest.h>

#include "save_slots_fixture.h"

namespace {

using game::FileLoadOutcome;
using game::SaveLoadController;
using sunpatch_test::SaveSlotsTest;
namespace fs = std::filesystem;

TEST_F(SaveSlotsTest, OneControllerSurvivesEverySceneChangeAndASecondDestroysItself) {
  SaveLoadController* first = SaveLoadController::instance;
  ASSERT_NE(first, nullptr);
  // The menu's builder adds a controller on each load, so the last two entries are the ones that
  // make a duplicate: once coming from another scene, once from the menu itself.
  for (const char* scene : {"LoadingScene", "Game", "MainMenu", "MainMenu"}) {
    engine.LoadScene(scene);
    engine.Step(0.02f);
    EXPECT_EQ(SaveLoadController::instance, first) << scene;
  }
  int controllers = 0;
  // Counted over the scene's objects, because a duplicate left alive would not show in the static
  // pointer. Each comparison adds 0 or 1.
  for (const auto& object : engine.scene().Roots())
    controllers += object->GetComponent<SaveLoadController>() != nullptr;
  EXPECT_EQ(controllers, 1);
  // Nothing has been saved yet, so the three folders have to come from starting up alone.
  for (int slot = 0; slot < 3; ++slot)
    EXPECT_TRUE(fs::is_directory(root / ("slot" + std::to_string(slot))));
}

TEST_F(SaveSlotsTest, FirstStartGoesStraightIntoANewGameInSlotZero) {
  Controller().startNewGameFirstStart = true;
  // The call still reports Missing; the move into the new game shows in the scene name after the
  // next step.
  EXPECT_EQ(Controller().LoadSlotsInfo(), FileLoadOutcome::Missing);
  engine.Step(0.02f);
  EXPECT_EQ(engine.SceneName(), "LoadingScene");
  EXPECT_EQ(Controller().slotID, 0);
  EXPECT_TRUE(Controller().saveData->newSave);
  EXPECT_EQ(Controller().saveData->money, 100u);
  // Starting a game writes neither the table nor a save. Both stay absent until a save succeeds,
  // which is what makes the second half of this test possible.
  EXPECT_FALSE(fs::exists(root / "saves.dat"));
  EXPECT_FALSE(fs::exists(Slot(0, "save.dat")));

  // Back in the menu with still no table (every save of that game failed): the menu stays.
  engine.LoadScene("MainMenu");
  engine.Step(0.02f);
  EXPECT_EQ(Controller().LoadSlotsInfo(), FileLoadOutcome::Missing);
  engine.Step(0.02f);
  EXPECT_EQ(engine.SceneName(), "MainMenu");
}

TEST_F(SaveSlotsTest, WithoutTheFlagTheFirstStartStaysInTheMenu) {
  EXPECT_EQ(Controller().LoadSlotsInfo(), FileLoadOutcome::Missing);
  engine.Step(0.02f);
  EXPECT_EQ(engine.SceneName(), "MainMenu");
  // A missing table still leaves three empty entries in memory, so callers can index any slot
  // without checking the outcome first.
  EXPECT_EQ(Controller().savesInfo->slots.size(), 3u);
  for (const auto& slot : Controller().savesInfo->slots)
    EXPECT_FALSE(slot);
}

TEST_F(SaveSlotsTest, AfterTwoSavesTheBackupIsTheFirstSave) {
  Controller().Load();
  Controller().statisticsData->MiscStat("coins_collected", 5);
  ASSERT_TRUE(Controller().Save());
  const std::string firstSave = Bytes(Slot(0, "save.dat"));
  const std::string firstStats = Bytes(Slot(0, "statistics.dat"));
  // The first save has no earlier file to keep, so there is no backup after it.
  EXPECT_FALSE(fs::exists(Slot(0, "save_backup.dat")));

  Controller().saveData->money = 500;
  Controller().statisticsData->MiscStat("coins_collected", 5);
  Advance(10);
  ASSERT_TRUE(Controller().Save());
  // Comparing bytes shows that the backup is the earlier file itself and not the old record
  // encoded again.
  EXPECT_EQ(Bytes(Slot(0, "save_backup.dat")), firstSave);
  EXPECT_EQ(Bytes(Slot(0, "statistics_backup.dat")), firstStats);
  EXPECT_EQ(SavedRecord(0).money, 500u);
  EXPECT_FALSE(SavedRecord(0).newSave);
  EXPECT_EQ(SavedRecord(0).saveTime, now);
  EXPECT_TRUE(fs::exists(root / "saves.dat"));
  // Only the slot's own files get a backup. A table that does not load is rebuilt from the slots
  // instead.
  EXPECT_FALSE(fs::exists(root / "saves_backup.dat"));

  auto table = game::SaveFileCodec::ReadSaveInfoData(Bytes(root / "saves.dat"));
  ASSERT_TRUE(table.record);
  ASSERT_TRUE(table.record->slots[0]);
  // The table carries the same time as the save, so both must be stamped from one reading of the
  // clock.
  EXPECT_EQ(table.record->slots[0]->saveDate, now);
}

TEST_F(SaveSlotsTest, PlayTimeGrowsByTheWholeSecondsBetweenWrites) {
  Controller().Load();
  Advance(59.9);
  // 59.9 s count as 59, and the value is current before any save has put it into the record.
  EXPECT_EQ(Controller().GetCurrentPlayTime(), 59u);
  ASSERT_TRUE(Controller().Save());
  EXPECT_EQ(Controller().saveData->playTime, 59u);
  Advance(0.5);  // with the 0.9 s dropped at the last write, half a second is no second
  ASSERT_TRUE(Controller().Save());
  EXPECT_EQ(Controller().saveData->playTime, 59u);
  Advance(2.7);
  ASSERT_TRUE(Controller().Save());
  // 59 + 2 = 61: the half second before the last write was dropped too. Had it been carried over,
  // 0.5 + 2.7 = 3.2 s would have given 62.
  EXPECT_EQ(SavedRecord(0).playTime, 61u);
  Advance(-3600);  // the clock set back takes nothing away
  EXPECT_EQ(Controller().GetCurrentPlayTime(), 61u);
}

TEST_F(SaveSlotsTest, DeletingASlotEmptiesItButLeavesTheBackups) {
  Controller().slotID = 1;
  Controller().Load();
  Controller().saveData->money = 777;
  ASSERT_TRUE(Controller().Save());
  // The second save turns the first into the backup; with one save there would be no backup for
  // the deletion to leave alone.
  ASSERT_TRUE(Controller().Save());
  // Slot 2 is filled as a neighbour that deleting slot 1 must not touch, in the table or on disk.
  Controller().slotID = 2;
  Controller().Load();
  ASSERT_TRUE(Controller().Save());

  Controller().slotID = 1;
  ASSERT_TRUE(Controller().NewSave());
  EXPECT_FALSE(fs::exists(Slot(1, "save.dat")));
  EXPECT_FALSE(fs::exists(Slot(1, "statistics.dat")));
  EXPECT_TRUE(fs::exists(Slot(1, "save_backup.dat")));
  EXPECT_TRUE(fs::exists(Slot(1, "statistics_backup.dat")));
  auto table = game::SaveFileCodec::ReadSaveInfoData(Bytes(root / "saves.dat"));
  ASSERT_TRUE(table.record);
  EXPECT_FALSE(table.record->slots[1]);
  EXPECT_TRUE(table.record->slots[2]);

  const auto report = Controller().Load();
  // The backup is still there, yet the outcome is Missing and not RecoveredFromBackup: a backup
  // stands in for a damaged save, not for an absent one.
  EXPECT_EQ(report.save, FileLoadOutcome::Missing);
  EXPECT_TRUE(Controller().saveData->newSave);
  EXPECT_EQ(Controller().saveData->money, 100u);

  // A table rebuilt later does not bring the deleted slot back from its backup.
  Spoil(root / "saves.dat");
  EXPECT_EQ(Controller().LoadSlotsInfo(), FileLoadOutcome::Rebuilt);
  EXPECT_FALSE(Controller().savesInfo->slots[1]);
  EXPECT_TRUE(Controller().savesInfo->slots[2]);
}

TEST_F(SaveSlotsTest, ASaveThatCannotBeDeletedKeepsItsSlot) {
  Controller().slotID = 1;
  Controller().Load();
  ASSERT_TRUE(Controller().Save());
  // A folder in the file's place cannot be removed as a file is (even by root).
  fs::remove(Slot(1, "save.dat"));
  // The inner folder matters, because a plain remove would take an empty folder away and the
  // deletion would succeed.
  fs::create_directories(Slot(1, "save.dat") / "stuck");

  EXPECT_FALSE(Controller().NewSave());
  // The entry has to stay both in memory and in the file; otherwise the menu would show a free
  // slot that still has something in it.
  EXPECT_TRUE(Controller().savesInfo->slots[1]);
  auto table = game::SaveFileCodec::ReadSaveInfoData(Bytes(root / "saves.dat"));
  ASSERT_TRUE(table.record);
  EXPECT_TRUE(table.record->slots[1]);
  // What could go did go.
  EXPECT_FALSE(fs::exists(Slot(1, "statistics.dat")));
}

TEST_F(SaveSlotsTest, EveryOwnerOfSavedStateWritesItsPartBeforeTheWrite) {
  Controller().Load();
  // Building this scene creates the plants owner, which subscribes to OnSave. The record loaded in
  // the menu is still the controller's, since the controller outlives the change.
  engine.LoadScene("Game");
  engine.Step(0.02f);
  owner->plants = 3;
  ASSERT_TRUE(Controller().Save());
  // Three plants read back from disk mean the listener ran before the record was encoded; run
  // later, its plants would miss this file.
  EXPECT_EQ(SavedRecord(0).plants.size(), 3u);

  engine.LoadScene("MainMenu");
  engine.Step(0.02f);
  EXPECT_EQ(Controller().OnSave.Count(), 0u);  // the old scene's listeners are gone
}

TEST_F(SaveSlotsTest, AFailingOwnerOrFolderMakesTheSaveFalseAndKeepsTheFiles) {
  Controller().Load();
  ASSERT_TRUE(Controller().Save());
  const std::string saved = Bytes(Slot(0, "save.dat"));
  {
    // The subscription is held in a block of its own, so that the folder case below fails because
    // of the folder and not because of this listener.
    auto failing =
        Controller().OnSave.Subscribe([] { throw std::runtime_error("no plants table"); });
    // The listener's exception must not leave Save: it turns into a false result and a line in the
    // log.
    EXPECT_FALSE(Controller().Save());
    EXPECT_TRUE(engine.log().Contains("no plants table"));
  }
  // The slot folder replaced by a file: nothing can be written into it.
  fs::rename(root / "slot0", root / "slot0.moved");
  std::ofstream(root / "slot0") << "in the way";
  EXPECT_FALSE(Controller().Save());
  EXPECT_TRUE(engine.log().Contains("Saving failed"));
  fs::remove(root / "slot0");
  fs::rename(root / "slot0.moved", root / "slot0");
  // One comparison covers both failures, as the bytes were taken before either of them.
  EXPECT_EQ(Bytes(Slot(0, "save.dat")), saved);
}

// Autosave: every 300 s of unpaused game time in the scene "Game", unless "Autosave" is 0.
TEST_F(SaveSlotsTest, AutosaveRunsOnGameTimeInTheGameSceneOnly) {
  struct Case {
    const char* name;
    std::optional<int> setting;
    float timeScale;
    const char* scene;
    bool saves;
  };
  const Case cases[] = {
      {"setting absent", std::nullopt, 1, "Game", true},
      {"setting 1", 1, 1, "Game", true},
      {"setting 0", 0, 1, "Game", false},
      {"paused", std::nullopt, 0, "Game", false},
      {"in the menu", std::nullopt, 1, "MainMenu", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier case may have saved; without this its file would be taken for this case's
    // autosave.
    fs::remove(Slot(0, "save.dat"));
    engine.settings().DeleteKey("Autosave");
    if (c.setting) engine.settings().SetInt("Autosave", *c.setting);
    engine.LoadScene(c.scene);
    engine.Step(0.02f);
    // Routines of the previous case are stopped before Load, so that the 300 s are counted from
    // here. The setting, too, must be in place before this point.
    Controller().StopAllRoutines();
    Controller().Load();
    engine.time().timeScale = c.timeScale;
    // 299 frames of 1 s stop just short of the 300 s; the two frames further down bring it to 301.
    // With a time scale of 0 no game time passes, however many frames run.
    engine.RunFrames(299, 1.0f);
    EXPECT_FALSE(fs::exists(Slot(0, "save.dat")));
    engine.RunFrames(2, 1.0f);
    // The autosave writes on a worker: what it started is on disk once it is done.
    Controller().WaitForSaves();
    EXPECT_EQ(fs::exists(Slot(0, "save.dat")), c.saves);
    // Outside the game scene the loop ends at its wake-up; inside it keeps going.
    EXPECT_EQ(Controller().RunningRoutines(), c.setting == 0                   ? 0u
                                              : std::string(c.scene) == "Game" ? 1u
                                                                               : 0u);
    // The engine is shared by all cases, so a pause left in place would stop the next one as well.
    engine.time().timeScale = 1;
  }
}

TEST_F(SaveSlotsTest, ADamagedSaveIsSetAsideAndItsBackupLoaded) {
  Controller().Load();
  Controller().saveData->money = 100;
  ASSERT_TRUE(Controller().Save());
  Controller().saveData->money = 200;
  ASSERT_TRUE(Controller().Save());
  const std::string backup = Bytes(Slot(0, "save_backup.dat"));
  Spoil(Slot(0, "save.dat"));
  const std::string spoiled = Bytes(Slot(0, "save.dat"));

  const auto report = Controller().Load();
  EXPECT_EQ(report.save, FileLoadOutcome::RecoveredFromBackup);
  // The two files are judged separately: the statistics load normally although the save came from
  // its backup.
  EXPECT_EQ(report.statistics, FileLoadOutcome::Loaded);
  ASSERT_EQ(report.problems.size(), 2u);
  EXPECT_NE(report.problems[0].find("save.dat does not load"), std::string::npos)
      << report.problems[0];
  // 100 is the first save's amount and 200 the second's, so this value can only come from the
  // backup.
  EXPECT_EQ(Controller().saveData->money, 100u);
  // The damaged file is kept aside, and the backup now stands in its place.
  const auto damaged = Damaged(0);
  ASSERT_EQ(damaged.size(), 1u);
  EXPECT_EQ(Bytes(Slot(0, damaged[0].c_str())), spoiled);
  EXPECT_EQ(Bytes(Slot(0, "save.dat")), backup);
  // The recovery lasts: the restored file loads like any other, and the next load has nothing to
  // repair.
  EXPECT_EQ(Controller().Load().save, FileLoadOutcome::Loaded);
}

TEST_F(SaveSlotsTest, WhenNothingLoadsTheSlotStartsOverAndKeepsTheDamagedFiles) {
  Controller().Load();
  ASSERT_TRUE(Controller().Save());
  ASSERT_TRUE(Controller().Save());
  // A file of another kind in the save's place is as damaged as a broken one.
  std::ofstream(Slot(0, "save.dat"), std::ios::binary | std::ios::trunc)
      << game::SaveFileCodec::Write(game::SaveInfoData()).bytes;
  Spoil(Slot(0, "save_backup.dat"));

  const auto report = Controller().Load();
  // Damaged, unlike Missing, says that there were files and none of them could be used, even
  // though the player gets a new record in both cases.
  EXPECT_EQ(report.save, FileLoadOutcome::Damaged);
  EXPECT_TRUE(Controller().saveData->newSave);
  // One is the save and the other its backup; both are renamed out of the way, which frees their
  // names for the next saves.
  EXPECT_EQ(Damaged(0).size(), 2u);
  EXPECT_FALSE(fs::exists(Slot(0, "save.dat")));
  EXPECT_FALSE(fs::exists(Slot(0, "save_backup.dat")));
}

TEST_F(SaveSlotsTest, ADamagedSlotTableIsRebuiltFromTheSlots) {
  for (int slot : {0, 2}) {
    Controller().slotID = slot;
    Controller().Load();
    // The clock moves in each round, so the slots get different times, 9:31 and 9:32, and a
    // rebuild that mixed them up would show. Slot 1 stays empty as the gap to be kept.
    Advance(60);
    ASSERT_TRUE(Controller().Save());
  }
  const engine::DateTime slot0 = SavedRecord(0).saveTime;
  const engine::DateTime slot2 = SavedRecord(2).saveTime;
  Spoil(root / "saves.dat");

  EXPECT_EQ(Controller().LoadSlotsInfo(), FileLoadOutcome::Rebuilt);
  const auto& slots = Controller().savesInfo->slots;
  ASSERT_TRUE(slots[0] && slots[2]);
  EXPECT_FALSE(slots[1]);
  EXPECT_EQ(slots[0]->saveDate, slot0);
  EXPECT_EQ(slots[2]->saveDate, slot2);
  // The second call finds a good table, so the rebuilt one was written to disk and not just kept
  // in memory.
  EXPECT_EQ(Controller().LoadSlotsInfo(), FileLoadOutcome::Loaded);
  int aside = 0;
  for (const auto& entry : fs::directory_iterator(root)) {
    aside += entry.path().filename().string().starts_with("saves.damaged-");
  }
  EXPECT_EQ(aside, 1);
}

// Without a save folder nothing is written anywhere, least of all at the file system's root.
TEST(SaveLoadControllerTest, WithoutASaveFolderNothingIsWritten) {
  // The fixture cannot be used here, since its constructor sets a storage root; this engine is
  // left without one.
  engine::Engine engine;
  engine.RegisterScene("MainMenu", [](engine::Scene& scene) {
    scene.CreateObject("SaveLoadController").AddComponent<SaveLoadController>();
  });
  engine.LoadScene("MainMenu");
  auto& controller = *SaveLoadController::instance;
  EXPECT_EQ(controller.Load().save, FileLoadOutcome::Missing);
  EXPECT_FALSE(controller.Save());
  EXPECT_EQ(controller.LoadSlotsInfo(), FileLoadOutcome::Missing);
  EXPECT_FALSE(controller.NewSave());
  EXPECT_TRUE(engine.log().Contains("no save folder is set"));
  // An empty root followed by a separator and a name would give exactly these two paths.
  EXPECT_FALSE(fs::exists("/saves.dat"));
  EXPECT_FALSE(fs::exists("/slot0"));
}

TEST_F(SaveSlotsTest, ASlotOutOfRangeIsRefused) {
  // Slots run from 0 to 2, so 3 is the first number past the end.
  Controller().slotID = 3;
  EXPECT_FALSE(Controller().Save());
  EXPECT_FALSE(Controller().NewSave());
  EXPECT_TRUE(engine.log().Contains("no slot 3"));
}

}  // namespace
