/*
 * Runs exports and imports of save slots against real files under the fixture's save directory.
 * SetUp plays a small farm in slot 0 and saves it, and the tests then carry that slot through an
 * export file into slot 2, back over slot 0, or towards slot 1 with damaged bytes. Results are
 * judged mainly by comparing raw file contents before and after, so a refused import has to leave
 * the disk as it was. One test also reloads the scene from the imported slot to show that the game
 * accepts it.
 */
#include "game/persistence/save_transfer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/storage/atomic_file.h"
#include "game/core/money_component.h"
#include "game/field/plants_controller.h"
#include "game/persistence/save_load_controller.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

namespace fs = std::filesystem;
using game::SaveTransfer;

// An unreadable file gives the same empty string as an empty one, and the error text is dropped,
// so a test that cares whether a file exists asks the file system instead.
std::string ReadAll(const fs::path& path) {
  std::string error;
  auto bytes = engine::AtomicFile::Read(path, error);
  return bytes ? *bytes : std::string();
}

// A farm played in slot 0 of the real game scene, saved, carried through a file.
class SaveTransferTest : public testing_support::GameSceneFixture {
 protected:
  // The scene must be up before money and plants can be added. The 250 coins come on top of the
  // 100 a new game holds, which gives the 350 expected after an import.
  void SetUp() override {
    GameSceneFixture::SetUp();
    Component<game::MoneyComponent>("GameComponents").AddMoney(uint64_t{250});
    Controller<game::PlantsController>().SpawnPrefab("carrot", CellCentre(10, 10), {}, false);
    Frames(2);
    ASSERT_TRUE(Saves().Save());
    file = saveDir / "exports" / "farm.sunpatch";
    // Only the folder is made here; the export file stays absent until a test exports.
    fs::create_directories(file.parent_path());
  }
  fs::path Slot(int n, const char* name) { return saveDir / ("slot" + std::to_string(n)) / name; }
  fs::path file;
};

TEST_F(SaveTransferTest, ExportThenImportGivesTheSameSlot) {
  const auto exported = SaveTransfer::Export(saveDir, 0, file);
  ASSERT_TRUE(exported.ok) << exported.message;
  EXPECT_FALSE(SaveTransfer::SlotUsed(saveDir, 2));
  const auto imported = SaveTransfer::Import(file, saveDir, 2, false);
  ASSERT_TRUE(imported.ok) << imported.message;
  EXPECT_EQ(ReadAll(Slot(2, "save.dat")), ReadAll(Slot(0, "save.dat")));
  EXPECT_EQ(ReadAll(Slot(2, "statistics.dat")), ReadAll(Slot(0, "statistics.dat")));

  // The game sees slot 2 as used and plays the same farm from it.
  Saves().LoadSlotsInfo();
  // The slot is chosen before the scene reloads, so that the reload plays slot 2. The slot table
  // is read again first because the import worked on the files, not through this controller.
  Saves().slotID = 2;
  ReloadScene();
  ASSERT_TRUE(Saves().savesInfo->slots[2].has_value());
  EXPECT_EQ(Saves().savesInfo->slots[2]->saveDate, Saves().saveData->saveTime);
  EXPECT_EQ(Component<game::MoneyComponent>("GameComponents").GetMoney(), 350u);
  EXPECT_EQ(Controller<game::PlantsController>().activePlants.size(), 1u);
}

TEST_F(SaveTransferTest, AUsedSlotIsOverwrittenOnlyWhenAskedAndKeepsTheOldGameAsItsBackup) {
  ASSERT_TRUE(SaveTransfer::Export(saveDir, 0, file).ok);
  const std::string before = ReadAll(Slot(0, "save.dat"));
  // Five more coins make the second save differ from the exported one, so the checks below can
  // tell which of the two games a file holds.
  Component<game::MoneyComponent>("GameComponents").AddMoney(uint64_t{5});
  ASSERT_TRUE(Saves().Save());
  const std::string newer = ReadAll(Slot(0, "save.dat"));

  const auto refused = SaveTransfer::Import(file, saveDir, 0, false);
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.message.find("--force"), std::string::npos) << refused.message;
  EXPECT_EQ(ReadAll(Slot(0, "save.dat")), newer);

  ASSERT_TRUE(SaveTransfer::Import(file, saveDir, 0, true).ok);
  EXPECT_EQ(ReadAll(Slot(0, "save.dat")), before);
  EXPECT_EQ(ReadAll(Slot(0, "save_backup.dat")), newer);
}

TEST_F(SaveTransferTest, ADamagedFileIsRefusedWithAMessageAndChangesNothing) {
  ASSERT_TRUE(SaveTransfer::Export(saveDir, 0, file).ok);
  const std::string good = ReadAll(file);
  const std::string header(SaveTransfer::kMagic);
  // Each case gets its own copy of the good export, and the import's message must contain the
  // fragment in "says".
  struct Damage {
    const char* what;
    std::function<std::string(std::string)> apply;
    const char* says;
  };
  const Damage damages[] = {
      {"a flipped byte",
       [](std::string b) {
         // One bit changes and the size stays the same, so a length check alone could not notice
         // it.
         b[b.size() / 2] ^= 0x20;
         return b;
       },
       "checksum"},
      {"cut short", [](std::string b) { return b.substr(0, b.size() - 9); }, "ends early"},
      {"bytes added", [](std::string b) { return b + "xx"; }, "too many"},
      {"not ours", [](std::string) { return std::string("hello"); }, "not an exported"},
      {"a huge length",
       [&](std::string b) {
         for (int i = 0; i < 4; ++i)
           b[header.size() + 4 + i] = '\xff';
         return b;
       },
       "ends early"},
      {"a newer format",
       [&](std::string b) {
         b[header.size()] = 9;
         return b;
       },
       "newer"},
      {"a save that does not load",
       [](std::string b) {
         // A well-formed wrapper around a broken stream.
         std::string error;
         // Unpacking and packing again gives a valid file whose save is cut to 40 bytes, so only
         // trying to load that save can expose the damage.
         auto bundle = SaveTransfer::Unpack(b, error);
         return SaveTransfer::Pack(bundle->saveBytes.substr(0, 40), bundle->statisticsBytes);
       },
       "does not load"},
  };
  const std::string slot1Table = ReadAll(saveDir / "saves.dat");
  for (const Damage& damage : damages) {
    const fs::path bad = saveDir / "exports" / "bad.sunpatch";
    std::string error;
    ASSERT_TRUE(engine::AtomicFile::Write(bad, damage.apply(good), error));
    // Overwriting is allowed here, so a refusal cannot come from the slot being in use.
    const auto result = SaveTransfer::Import(bad, saveDir, 1, true);
    EXPECT_FALSE(result.ok) << damage.what;
    EXPECT_NE(result.message.find(damage.says), std::string::npos)
        << damage.what << ": " << result.message;
    EXPECT_FALSE(fs::exists(Slot(1, "save.dat"))) << damage.what;
    EXPECT_EQ(ReadAll(saveDir / "saves.dat"), slot1Table) << damage.what;
  }
}

// Only slot 0 was saved, so slot 1 is empty, while 7 and -1 are not slots at all. No failed export
// may leave a file behind.
TEST_F(SaveTransferTest, AnEmptySlotOrOneOutOfRangeHasNothingToExport) {
  EXPECT_FALSE(SaveTransfer::Export(saveDir, 1, file).ok);
  EXPECT_FALSE(SaveTransfer::Export(saveDir, 7, file).ok);
  EXPECT_FALSE(SaveTransfer::Import(file, saveDir, -1, true).ok);
  EXPECT_FALSE(fs::exists(file));
}

}  // namespace
