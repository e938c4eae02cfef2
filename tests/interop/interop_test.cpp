#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/nrbf/reader.h"
#include "engine/storage/atomic_file.h"
#include "game/persistence/save_file_codec.h"
#include "game/persistence/save_stream_reader.h"
#include "interop/peer_program.h"
#include "interop/record_expectations.h"

namespace {

using game::SaveFileCodec;
using sunpatch_test::PeerProgram;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The files the .NET peer wrote from its fixture, made once for the whole program.
class InteropTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string why;
    status_ = PeerProgram::Ensure(why);
    why_ = why;
    if (status_ != PeerProgram::Status::Ready) return;
    peerFiles_ = PeerProgram::Folder() / ("written-" + std::to_string(::getpid()));
    std::filesystem::create_directories(peerFiles_);
    std::string output;
    writeExit_ = PeerProgram::Run("write '" + peerFiles_.string() + "'", output);
    why_ = output;
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    if (!peerFiles_.empty()) std::filesystem::remove_all(peerFiles_, ec);
  }

  void SetUp() override {
    if (status_ == PeerProgram::Status::Absent) GTEST_SKIP() << why_;
    ASSERT_EQ(status_, PeerProgram::Status::Ready) << why_;
    ASSERT_EQ(writeExit_, 0) << why_;
  }

  static std::string PeerFile(const char* name) { return ReadFile(peerFiles_ / name); }

  static inline PeerProgram::Status status_ = PeerProgram::Status::Absent;
  static inline std::string why_;
  static inline int writeExit_ = -1;
  static inline std::filesystem::path peerFiles_;
};

TEST_F(InteropTest, ReadsEveryMemberThePeerWrote) {
  auto save = SaveFileCodec::ReadSaveData(PeerFile("save.dat"));
  ASSERT_TRUE(save.record) << save.error;
  sunpatch_test::ExpectSameSave(*save.record, sunpatch_test::FixtureSave());

  auto statistics = SaveFileCodec::ReadStatisticsData(PeerFile("statistics.dat"));
  ASSERT_TRUE(statistics.record) << statistics.error;
  sunpatch_test::ExpectSameStatistics(*statistics.record, sunpatch_test::FixtureStatistics());

  auto slots = SaveFileCodec::ReadSaveInfoData(PeerFile("saves.dat"));
  ASSERT_TRUE(slots.record) << slots.error;
  sunpatch_test::ExpectSameSlotTable(*slots.record, sunpatch_test::FixtureSlotTable());
}

// The formatter's saves, regular or not, take the direct way into their records, and those are
// the records the general reader makes of them.
TEST_F(InteropTest, ReadsThePeersSavesStraightIntoTheirRecords) {
  for (const char* name : {"save.dat", "save_odd.dat", "many.dat"}) {
    const std::string bytes = PeerFile(name);
    auto direct = game::SaveStreamReader::Read(bytes);
    ASSERT_TRUE(direct) << name;
    auto graph = SaveFileCodec::SaveDataFromGraph(engine::nrbf::Reader::Read(bytes).root);
    ASSERT_TRUE(graph.record) << name << ": " << graph.error;
    EXPECT_EQ(SaveFileCodec::Write(*direct).bytes, SaveFileCodec::Write(*graph.record).bytes)
        << name;
  }
}

// Our writer lays the stream out exactly as the .NET formatter does: the same records, ids,
// class names, null runs and shared objects, byte for byte.
TEST_F(InteropTest, WritesTheSameBytesAsThePeer) {
  EXPECT_EQ(SaveFileCodec::Write(sunpatch_test::FixtureSave()).bytes, PeerFile("save.dat"));
  EXPECT_EQ(SaveFileCodec::Write(sunpatch_test::FixtureStatistics()).bytes,
            PeerFile("statistics.dat"));
  EXPECT_EQ(SaveFileCodec::Write(sunpatch_test::FixtureSlotTable()).bytes, PeerFile("saves.dat"));
  // Many plants sharing few ids: strings referred back to, far and near.
  EXPECT_EQ(SaveFileCodec::Write(sunpatch_test::ManyPlants(1000)).bytes, PeerFile("many.dat"));
}

TEST_F(InteropTest, PeerReadsEveryMemberWeWrote) {
  const auto ours = PeerProgram::Folder() / ("ours-" + std::to_string(::getpid()));
  std::filesystem::create_directories(ours);
  WriteFile(ours / "save.dat", SaveFileCodec::Write(sunpatch_test::FixtureSave()).bytes);
  WriteFile(ours / "statistics.dat",
            SaveFileCodec::Write(sunpatch_test::FixtureStatistics()).bytes);
  WriteFile(ours / "saves.dat", SaveFileCodec::Write(sunpatch_test::FixtureSlotTable()).bytes);
  std::string output;
  const int exit = PeerProgram::Run("check '" + ours.string() + "'", output);
  std::filesystem::remove_all(ours);
  EXPECT_EQ(exit, 0) << output;
}

// Lists with spare capacity and a history of changes, a list left null, and dictionaries whose
// order comes from a removal: only the first _size elements count, null reads as empty.
TEST_F(InteropTest, ReadsIrregularShapesThePeerWrote) {
  auto save = SaveFileCodec::ReadSaveData(PeerFile("save_odd.dat"));
  ASSERT_TRUE(save.record) << save.error;
  EXPECT_EQ(save.record->money, 5u);
  ASSERT_EQ(save.record->plants.size(), 2u);
  EXPECT_EQ(save.record->plants[0]->id, "carrot");
  auto* rose = dynamic_cast<game::FlowerSaveData*>(save.record->plants[1].get());
  ASSERT_NE(rose, nullptr);
  EXPECT_TRUE(rose->hasNectar);
  EXPECT_TRUE(save.record->weeds.empty());
  EXPECT_TRUE(save.record->completedTasks.empty());
  EXPECT_TRUE(save.record->items.empty());

  auto statistics = SaveFileCodec::ReadStatisticsData(PeerFile("statistics_odd.dat"));
  ASSERT_TRUE(statistics.record) << statistics.error;
  const std::vector<game::CountMap::Entry> items = {
      {"coin", 251}, {"egg", 6}, {"honey", 0}, {"tomate_grün", 2}};
  EXPECT_EQ(statistics.record->itemsAmount.Entries(), items);
  EXPECT_TRUE(statistics.record->enemiesScared.Empty());
  EXPECT_TRUE(statistics.record->bugsCaught.Empty());
}

}  // namespace
