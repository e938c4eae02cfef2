/*
 * Tests the `sunpatch save` commands dump, pack and check from outside, running the executable
 * through the shell and judging its exit code, output and files. A case writes its input with Put,
 * often bytes made by SaveFileCodec, calls Save, then looks at the captured text or reads a result
 * with Get. Dump turns a save into JSON and pack turns JSON back into a save, so the tests also
 * make unusual saves by editing the JSON in between.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/persistence/save_file_codec.h"
#include "interop/peer_program.h"
#include "interop/record_expectations.h"

namespace {

using game::SaveFileCodec;
using sunpatch_test::RunCommand;

// Runs `sunpatch save ...` in a scratch folder of its own.
class SaveCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep cases apart when they run in parallel processes. The
    // folder is emptied first, as an earlier process with the same id may have left one behind.
    dir_ = std::filesystem::temp_directory_path() /
           ("sunpatch-save-command-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The path comes back without quotes; callers wrap it in single quotes when it goes into a shell
  // command.
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void Put(const std::string& name, const std::string& bytes) const {
    // The temporary stream is closed at the end of this statement, so a command run next finds the
    // whole file. Binary mode keeps the bytes as they are.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  // A file that cannot be opened reads as an empty string, so a missing result shows up as a
  // failed comparison.
  std::string Get(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Exit code; standard output in `out`, standard error in `err`.
  int Save(const std::string& arguments, std::string& out, std::string& err) const {
    // RunCommand captures standard output only, so standard error takes a detour through this
    // file. Each call overwrites it, and a test must not use the name for a file of its own.
    const std::string errFile = Path("stderr.txt");
    const int code = RunCommand(
        std::string("'") + SUNPATCH_EXECUTABLE + "' save " + arguments + " 2>'" + errFile + "'",
        out);
    err = Get("stderr.txt");
    return code;
  }

  std::filesystem::path dir_;
};

// Comparing bytes asks for more than equal records: the JSON must also carry whatever the layout
// of the stream depends on. The fresh records cover the empty case of each file kind.
TEST_F(SaveCommandTest, DumpThenPackGivesTheSameBytesForEveryFileWeWrite) {
  game::SaveData fresh;  // every list empty: the shared empty arrays
  const std::vector<std::pair<std::string, std::string>> files = {
      {"save.dat", SaveFileCodec::Write(sunpatch_test::FixtureSave()).bytes},
      {"statistics.dat", SaveFileCodec::Write(sunpatch_test::FixtureStatistics()).bytes},
      {"saves.dat", SaveFileCodec::Write(sunpatch_test::FixtureSlotTable()).bytes},
      {"fresh_save.dat", SaveFileCodec::Write(fresh).bytes},
      {"fresh_statistics.dat", SaveFileCodec::Write(game::StatisticsData()).bytes},
      {"fresh_saves.dat", SaveFileCodec::Write(game::SaveInfoData()).bytes},
  };
  for (const auto& [name, bytes] : files) {
    Put(name, bytes);
    std::string json, err, ignored;
    // Asserted, because the JSON from this step is the input of the next.
    ASSERT_EQ(Save("dump '" + Path(name) + "'", json, err), 0) << name << ": " << err;
    Put(name + ".json", json);
    ASSERT_EQ(
        Save("pack '" + Path(name + ".json") + "' '" + Path(name + ".packed") + "'", ignored, err),
        0)
        << name << ": " << err;
    EXPECT_EQ(Get(name + ".packed"), bytes) << name;
  }
}

TEST_F(SaveCommandTest, DumpShowsClassesAndMembersByNameAndListsAsArrays) {
  Put("save.dat", SaveFileCodec::Write(sunpatch_test::FixtureSave()).bytes);
  std::string out, err;
  ASSERT_EQ(Save("dump '" + Path("save.dat") + "'", out, err), 0) << err;
  const auto json = nlohmann::json::parse(out);
  const auto& root = json["root"];
  EXPECT_EQ(root["$class"], "SaveData");
  // The amount is above 2^32, about 4.29 billion, so it would not survive a 32-bit step on its way
  // into the JSON.
  EXPECT_EQ(root["money"], 123456789012ULL);
  // The seven decimals are .NET ticks of 100 ns, and the word after them is the kind of the
  // DateTime. Losing either would change the stored value.
  EXPECT_EQ(root["saveTime"], "2025-03-14T15:09:26.5358979 Local");
  // Type and size are asserted because operator[] on a const json does not check its index, and
  // the lines below read plants[1].
  ASSERT_TRUE(root["plants"].is_array());
  ASSERT_EQ(root["plants"].size(), 3u);
  EXPECT_EQ(root["plants"][1]["$class"], "FlowerSaveData");
  EXPECT_EQ(root["plants"][1]["hasNectar"], true);
  EXPECT_EQ(root["inventoryItems"][1]["id"], "tomate_grün");
  EXPECT_EQ(root["completedTasks"], nlohmann::json::array({"plant_carrots", "collect_ñandú"}));
  EXPECT_EQ(json["classes"]["PlantSaveData"]["members"]["water"], "Single");
}

TEST_F(SaveCommandTest, EditedJsonPacksIntoAFileTheGameLoads) {
  Put("save.dat", SaveFileCodec::Write(sunpatch_test::FixtureSave()).bytes);
  std::string out, err, ignored;
  ASSERT_EQ(Save("dump '" + Path("save.dat") + "'", out, err), 0) << err;
  auto json = nlohmann::json::parse(out);
  json["root"]["money"] = 999;
  // This makes the list longer than the one in the dumped file, so pack has to size the array from
  // the JSON.
  json["root"]["completedTasks"].push_back("grow_tomatoes");
  Put("edited.json", json.dump());
  ASSERT_EQ(Save("pack '" + Path("edited.json") + "' '" + Path("edited.dat") + "'", ignored, err),
            0)
      << err;
  auto loaded = SaveFileCodec::ReadSaveData(Get("edited.dat"));
  ASSERT_TRUE(loaded.record) << loaded.error;
  EXPECT_EQ(loaded.record->money, 999u);
  EXPECT_EQ(loaded.record->completedTasks.back(), "grow_tomatoes");
  // The members left alone must survive the edit as well: the fixture has three plants.
  EXPECT_EQ(loaded.record->plants.size(), 3u);
}

// The command gets a path and nothing that tells the file kind, so check has to accept all three
// kinds without being told.
TEST_F(SaveCommandTest, CheckAcceptsEachFileKind) {
  Put("save.dat", SaveFileCodec::Write(sunpatch_test::FixtureSave()).bytes);
  Put("statistics.dat", SaveFileCodec::Write(sunpatch_test::FixtureStatistics()).bytes);
  Put("saves.dat", SaveFileCodec::Write(sunpatch_test::FixtureSlotTable()).bytes);
  for (const char* name : {"save.dat", "statistics.dat", "saves.dat"}) {
    std::string out, err;
    EXPECT_EQ(Save(std::string("check '") + Path(name) + "'", out, err), 0) << name << ": " << err;
  }
}

// Each bad file gives exit 1 and a single line naming the problem and its byte offset.
TEST_F(SaveCommandTest, BadFilesFailWithOneLineNamingTheOffset) {
  const std::string good = SaveFileCodec::Write(sunpatch_test::FixtureSave()).bytes;
  // Half of the stream still begins properly, so reading fails where the data runs out, while
  // garbage.dat fails at its start.
  Put("truncated.dat", good.substr(0, good.size() / 2));
  Put("garbage.dat", "this is not a save file");
  // A valid stream whose root is no save record.
  auto json = nlohmann::json::parse(
      R"({"library": "Other, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null",
    "classes": {"Settings": {"members": {"volume": "Single"}}},
    "root": {"$class": "Settings", "volume": 0.5}})");
  Put("other.json", json.dump());
  std::string out, err;
  // Pack is expected to accept this file, because the JSON describes its own classes. Only check,
  // which wants a save record at the root, turns it down.
  ASSERT_EQ(Save("pack '" + Path("other.json") + "' '" + Path("other.dat") + "'", out, err), 0)
      << err;
  // A save whose money is stored as the wrong type.
  std::string dump;
  Put("save.dat", good);
  ASSERT_EQ(Save("dump '" + Path("save.dat") + "'", dump, err), 0);
  auto mistyped = nlohmann::json::parse(dump);
  mistyped["classes"]["SaveData"]["members"]["money"] = "Int32";
  // The value has to change along with the type, since the fixture's 123456789012 does not fit an
  // Int32.
  mistyped["root"]["money"] = 5;
  Put("mistyped.json", mistyped.dump());
  ASSERT_EQ(Save("pack '" + Path("mistyped.json") + "' '" + Path("mistyped.dat") + "'", out, err),
            0)
      << err;

  // `says` is a part of the expected message, not the whole line.
  struct Case {
    const char* command;
    const char* file;
    const char* says;
  };
  const Case cases[] = {
      {"check", "truncated.dat", "truncated"},
      {"dump", "truncated.dat", "truncated"},
      {"check", "garbage.dat", "not an MS-NRBF stream"},
      {"dump", "garbage.dat", "not an MS-NRBF stream"},
      {"check", "other.dat", "the root is Settings"},
      {"check", "mistyped.dat", "SaveData.money is Int32, expected UInt64"},
      {"check", "missing.dat", "cannot open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.file);
    // RunCommand clears `out` and Save replaces `err`, so the checks below see nothing left over
    // from the case before.
    EXPECT_EQ(Save(std::string(c.command) + " '" + Path(c.file) + "'", out, err), 1);
    // A failed dump must print nothing here, or a caller who redirects it would be left with part
    // of a JSON text.
    EXPECT_TRUE(out.empty()) << out;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    // One newline in all means a single line that is also properly ended.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // missing.dat is not written by this test, so opening it fails before there is any offset to
    // name.
    if (std::string(c.file) != "missing.dat") {
      EXPECT_NE(err.find("byte offset"), std::string::npos) << err;
    }
  }
}

// The two inputs fail at different stages: broken.json ends in the middle of an object and does
// not parse, while unknown.json parses but its root names a class that "classes" does not
// describe.
TEST_F(SaveCommandTest, PackRefusesJsonThatIsNotASave) {
  Put("broken.json", "{\"root\": ");
  Put("unknown.json", R"({"classes": {}, "root": {"$class": "Nowhere"}})");
  for (const char* name : {"broken.json", "unknown.json"}) {
    std::string out, err;
    EXPECT_EQ(Save(std::string("pack '") + Path(name) + "' '" + Path("out.dat") + "'", out, err), 1)
        << name;
    // A refused pack must leave no output file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(Path("out.dat"))) << name;
  }
}

}  // namespace
