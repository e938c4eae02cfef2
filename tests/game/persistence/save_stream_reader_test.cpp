#include "game/persistence/save_stream_reader.h"

#include <gtest/gtest.h>

#include "engine/nrbf/class_object.h"
#include "engine/nrbf/reader.h"
#include "engine/nrbf/writer.h"
#include "game/persistence/save_file_codec.h"
#include "interop/record_expectations.h"

namespace {

using game::SaveFileCodec;
using game::SaveStreamReader;

// The record the general reader makes of a stream, or none.
std::optional<game::SaveData> ThroughTheGraph(std::string_view bytes) {
  auto read = engine::nrbf::Reader::Read(bytes);
  if (!read.ok()) return std::nullopt;
  return SaveFileCodec::SaveDataFromGraph(read.root).record;
}

game::SaveData WithHoles() {
  game::SaveData record = sunpatch_test::FixtureSave();
  record.plants.insert(record.plants.begin() + 1, 2, nullptr);
  record.lands.insert(record.lands.begin(), 300, nullptr);
  record.completedTasks.push_back(record.plants[0]->id);
  return record;
}

// The saves the game writes are read straight into their records, the same records as the
// general reader makes; nulls among the elements are dropped as it drops them.
TEST(SaveStreamReaderTest, ReadsWhatTheGameWrites) {
  for (const game::SaveData& record : {sunpatch_test::FixtureSave(), game::SaveData(),
                                       sunpatch_test::ManyPlants(500), WithHoles()}) {
    const std::string bytes = SaveFileCodec::Write(record).bytes;
    auto fast = SaveStreamReader::Read(bytes);
    auto graph = ThroughTheGraph(bytes);
    ASSERT_TRUE(fast && graph);
    sunpatch_test::ExpectSameSave(*fast, *graph);
  }
}

// Lists of one element type share one empty array; a list that claims elements in it is
// refused by the general reader, and the direct one must leave it to that.
TEST(SaveStreamReaderTest, LeavesAListClaimingElementsOfTheSharedEmptyArray) {
  for (const char* member : {"plants", "weeds"}) {
    game::SaveData record = sunpatch_test::FixtureSave();
    record.plants.clear();
    record.weeds.clear();
    auto root = SaveFileCodec::ToGraph(record);
    auto& owner = static_cast<engine::nrbf::ClassObject&>(*root);
    auto& list = static_cast<engine::nrbf::ClassObject&>(
        *owner.values[static_cast<size_t>(owner.info->IndexOf(member))].object());
    list.values[1] = engine::nrbf::Value::Int32(5);
    const std::string bytes = engine::nrbf::Writer::Write(root).bytes;
    EXPECT_FALSE(SaveStreamReader::Read(bytes)) << member;
    EXPECT_NE(
        SaveFileCodec::ReadSaveData(bytes).error.find("a list of 5 elements in an array of 0"),
        std::string::npos)
        << member;
  }
}

// Whatever the bytes, the direct reader gives a record only where the general reader gives
// the same one: every byte of two saves set to other values, and every truncation.
TEST(SaveStreamReaderTest, AcceptsNothingTheGeneralReaderRefusesOrReadsOtherwise) {
  int accepted = 0;
  int refused = 0;
  for (const game::SaveData& record : {sunpatch_test::FixtureSave(), WithHoles()}) {
    const std::string good = SaveFileCodec::Write(record).bytes;
    for (size_t at = 0; at < good.size(); ++at) {
      for (uint8_t change : {uint8_t{0x01}, uint8_t{0x80}, uint8_t{0xff}}) {
        std::string bytes = good;
        bytes[at] = static_cast<char>(bytes[at] ^ change);
        auto fast = SaveStreamReader::Read(bytes);
        if (!fast) {
          ++refused;
          continue;
        }
        ++accepted;
        auto graph = ThroughTheGraph(bytes);
        ASSERT_TRUE(graph) << "byte " << at << " ^ " << int{change};
        ASSERT_EQ(SaveFileCodec::Write(*fast).bytes, SaveFileCodec::Write(*graph).bytes)
            << "byte " << at << " ^ " << int{change};
      }
    }
    for (size_t length = 0; length < good.size(); ++length) {
      ASSERT_FALSE(SaveStreamReader::Read(std::string_view(good).substr(0, length))) << length;
    }
  }
  // Both kinds happen: changed values are read, changed structure is left to the other.
  EXPECT_GT(accepted, 1000);
  EXPECT_GT(refused, 1000);
}

}  // namespace
