/*
 * Checks the translation between the game's records and the bytes of a save file in both
 * directions. Sound records must come back equal and match the bytes of the general writer. For
 * records that Write would not produce, the tests turn a good file into JSON or an object graph,
 * edit that and pack it again, or damage the bytes directly. Reading must then give a record or an
 * error that names a byte offset.
 */
#include "game/persistence/save_file_codec.h"

#include <gtest/gtest.h>

#include "engine/nrbf/array_object.h"
#include "engine/nrbf/class_object.h"
#include "engine/nrbf/graph_builder.h"
#include "engine/nrbf/json_codec.h"
#include "engine/nrbf/reader.h"
#include "engine/nrbf/string_object.h"
#include "engine/nrbf/writer.h"
#include "game/persistence/flower_save_data.h"
#include "game/persistence/save_load_controller.h"
#include "interop/record_expectations.h"

namespace {

namespace nrbf = engine::nrbf;
using game::SaveFileCodec;
using Json = nrbf::JsonCodec::Json;

// Opens a file for editing: the JSON holds the class layouts under "classes" and the objects under
// "root". PackOf is the way back.
Json DumpOf(const std::string& bytes) {
  auto read = nrbf::Reader::Read(bytes);
  EXPECT_TRUE(read.ok());
  return nrbf::JsonCodec::ToJson(read.root, bytes.size()).json;
}

// Returns an empty string when the JSON makes no graph, so callers can tell a failed edit from a
// file the codec refuses.
std::string PackOf(const Json& json) {
  auto graph = nrbf::JsonCodec::FromJson(json);
  EXPECT_TRUE(graph.root) << graph.error;
  return graph.root ? nrbf::Writer::Write(graph.root).bytes : std::string();
}

// The casts are unchecked: the object must be a class object, and the name must be a member that
// itself holds one. The result is a reference into the graph, so changes to it end up in the
// written file.
nrbf::ClassObject& Member(const nrbf::ObjectPtr& object, const char* name) {
  auto& owner = static_cast<nrbf::ClassObject&>(*object);
  return static_cast<nrbf::ClassObject&>(*owner.values[owner.info->IndexOf(name)].object());
}

TEST(SaveFileCodecTest, EveryRecordSurvivesItsFile) {
  auto save = SaveFileCodec::ReadSaveData(SaveFileCodec::Write(sunpatch_test::FixtureSave()).bytes);
  ASSERT_TRUE(save.record) << save.error;
  sunpatch_test::ExpectSameSave(*save.record, sunpatch_test::FixtureSave());
  auto stats = SaveFileCodec::ReadStatisticsData(
      SaveFileCodec::Write(sunpatch_test::FixtureStatistics()).bytes);
  ASSERT_TRUE(stats.record) << stats.error;
  sunpatch_test::ExpectSameStatistics(*stats.record, sunpatch_test::FixtureStatistics());
  auto slots = SaveFileCodec::ReadSaveInfoData(
      SaveFileCodec::Write(sunpatch_test::FixtureSlotTable()).bytes);
  ASSERT_TRUE(slots.record) << slots.error;
  sunpatch_test::ExpectSameSlotTable(*slots.record, sunpatch_test::FixtureSlotTable());
}

// The codec writes its records straight into the stream; the graph of the same record, written
// by the general writer, is what the .NET formatter writes (the interop tests hold that). Both
// must give the same bytes for every shape a record can take: shared strings, empty lists
// sharing one array, nulls among the elements, derived classes, dictionaries empty and full,
// slots empty and taken.
TEST(SaveFileCodecTest, WritesTheSameBytesAsItsGraph) {
  // An ASSERT in here leaves the lambda alone, so the records that follow are still compared.
  auto same = [](const auto& record) {
    const auto direct = SaveFileCodec::Write(record);
    const auto graph = nrbf::Writer::Write(SaveFileCodec::ToGraph(record));
    ASSERT_TRUE(direct.ok() && graph.ok()) << direct.error << graph.error;
    EXPECT_EQ(direct.bytes, graph.bytes);
  };
  same(sunpatch_test::FixtureSave());
  same(sunpatch_test::ManyPlants(300));
  same(game::SaveData());
  game::SaveData holes = sunpatch_test::FixtureSave();
  // Inserted after index 0, so plants[0] is still a real plant when its id is used below.
  holes.plants.insert(holes.plants.begin() + 1, 2, nullptr);
  holes.weeds.push_back(nullptr);
  // NRBF writes a run of nulls as one record, with a one-byte count up to 255 and an Int32 count
  // beyond that. The 2 nulls among the plants and the 300 here fall on either side of that limit,
  // and the land after them ends the run.
  holes.lands.assign(300, nullptr);
  holes.lands.push_back(std::make_shared<game::LandData>(1, 2));
  holes.objects.push_back(std::make_shared<game::FlowerSaveData>());
  holes.inventoryItems.push_back(std::make_shared<game::InventoryItemData>("", 0));
  // Repeats a string the record already holds, which is the shared-string case.
  holes.completedTasks.push_back(holes.plants[0]->id);
  same(holes);
  same(sunpatch_test::FixtureStatistics());
  same(game::StatisticsData());
  same(sunpatch_test::FixtureSlotTable());
  game::SaveInfoData slots;
  slots.slots.assign(7, std::nullopt);
  // The first and last slots are taken, with five empty ones between them.
  slots.slots[0] = slots.slots[6] = game::SaveSlotInfo{sunpatch_test::FixtureSaveTime()};
  same(slots);
  slots.slots.clear();
  same(slots);
}

TEST(SaveFileCodecTest, EveryTruncationOfARealSaveIsACleanError) {
  const std::string bytes = SaveFileCodec::Write(sunpatch_test::FixtureSave()).bytes;
  // Starts at length 0, so an empty file is refused like the others, and stops one byte short of
  // the whole file, which would read well.
  for (size_t length = 0; length < bytes.size(); ++length) {
    auto read = SaveFileCodec::ReadSaveData(std::string_view(bytes).substr(0, length));
    ASSERT_FALSE(read.record) << length;
    ASSERT_NE(read.error.find("byte offset"), std::string::npos) << read.error;
  }
}

// Members are found by name: unknown ones are skipped, missing ones keep their defaults, and a
// list that is absent or null reads as an empty one.
TEST(SaveFileCodecTest, MissingAndUnknownMembersAndNullLists) {
  Json json = DumpOf(SaveFileCodec::Write(sunpatch_test::FixtureSave()).bytes);
  auto& members = json["classes"]["SaveData"]["members"];
  // A class layout and its objects must agree, so a member taken out of or added to "members" is
  // changed in the root object as well.
  members.erase("completedTasks");
  members.erase("money");
  members["addedByAMod"] = "Int32";
  json["root"].erase("completedTasks");
  json["root"].erase("money");
  json["root"]["addedByAMod"] = 5;
  // This also removes the weeds, whose water would no longer fit the PlantSaveData layout changed
  // below.
  json["root"]["weeds"] = nullptr;
  json["classes"]["PlantSaveData"]["members"].erase("water");
  for (auto& plant : json["root"]["plants"])
    plant.erase("water");
  // A derived class lists its inherited members itself, so flowers need the same change in their
  // own layout.
  json["classes"]["FlowerSaveData"]["members"].erase("water");

  auto read = SaveFileCodec::ReadSaveData(PackOf(json));
  ASSERT_TRUE(read.record) << read.error;
  EXPECT_TRUE(read.record->completedTasks.empty());
  EXPECT_TRUE(read.record->weeds.empty());
  // The member is gone from the file, so this is the default of SaveData. Sun and level keep their
  // stored values, which shows that the gap did not shift the members after it.
  EXPECT_EQ(read.record->money, 100u);
  EXPECT_EQ(read.record->plants[0]->water, 0.0f);
  EXPECT_EQ(read.record->plants[0]->sun, 0.75f);
  EXPECT_EQ(read.record->level, 7);
}

// Nulls in a list stand for nothing the game has: they are dropped on reading, so that a list
// declaring millions of them costs no memory for them.
TEST(SaveFileCodecTest, NullEntriesAreDropped) {
  Json json = DumpOf(SaveFileCodec::Write(sunpatch_test::FixtureSave()).bytes);
  // The null pushes the sunflower from index 1 to 2; once it is dropped, the sunflower is back at
  // 1 and the size is the 3 of the fixture.
  json["root"]["plants"].insert(json["root"]["plants"].begin() + 1, nullptr);
  json["root"]["lands"].push_back(nullptr);
  json["root"]["completedTasks"].push_back(nullptr);
  const size_t tasks = sunpatch_test::FixtureSave().completedTasks.size();
  auto read = SaveFileCodec::ReadSaveData(PackOf(json));
  ASSERT_TRUE(read.record) << read.error;
  ASSERT_EQ(read.record->plants.size(), 3u);
  EXPECT_EQ(read.record->plants[1]->id, "sunflower");
  EXPECT_EQ(read.record->lands.size(), 5u);
  EXPECT_EQ(read.record->completedTasks.size(), tasks);
}

// The bytes are made by a function, so they are built inside the loop, where a failing helper is
// reported under the name of its case.
struct Corruption {
  const char* name;
  std::function<std::string()> bytes;
  const char* says;
};

TEST(SaveFileCodecTest, CorruptedRecordsAreCleanErrors) {
  const std::string good = SaveFileCodec::Write(sunpatch_test::FixtureSave()).bytes;
  const std::vector<Corruption> cases = {
      {"another record at the root",
       [] { return SaveFileCodec::Write(sunpatch_test::FixtureSlotTable()).bytes; },
       "SaveData is a SaveInfoData, expected a SaveData"},
      {"a meter stored as a whole number",
       [&] {
         Json json = DumpOf(good);
         json["classes"]["PlantSaveData"]["members"]["water"] = "Int32";
         for (auto& plant : json["root"]["plants"])
           plant["water"] = 1;
         // The weed shares the PlantSaveData layout, so its water must turn into a whole number
         // too, or the record would not match its class.
         json["root"]["weeds"][0]["water"] = 1;
         return PackOf(json);
       },
       "SaveData.plants[0].water is Int32, expected Single"},
      {"a class no list of plants holds",
       [&] {
         Json json = DumpOf(good);
         // Borrowing the layout of ItemSaveData gives a well-formed class, so the one thing wrong
         // with the record is where it stands.
         json["classes"]["TreeSaveData"] = json["classes"]["ItemSaveData"];
         json["root"]["plants"][2] = {{"$class", "TreeSaveData"},
                                      {"id", "oak"},
                                      {"positionX", 0},
                                      {"positionY", 0},
                                      {"rotationZ", 0}};
         return PackOf(json);
       },
       "SaveData.plants[2] is a TreeSaveData, which does not belong in a list of PlantSaveData"},
      {"a list longer than its array",
       [&] {
         auto graph = SaveFileCodec::ToGraph(sunpatch_test::FixtureSave());
         // A .NET list is stored as its array, its size and a version, so index 1 is the size. The
         // array has 4 places for the 3 plants because a list grows ahead of need; 99 exceeds even
         // that.
         Member(graph, "plants").values[1] = nrbf::Value::Int32(99);
         return nrbf::Writer::Write(graph).bytes;
       },
       "a list of 99 elements in an array of 4"},
      {"a list where a number belongs",
       [&] {
         Json json = DumpOf(good);
         json["classes"]["SaveData"]["members"]["plants"] = "String";
         json["root"]["plants"] = "many";
         return PackOf(json);
       },
       "SaveData.plants is a string, expected a list"},
      {"a statistics key twice",
       [] {
         auto graph = SaveFileCodec::ToGraph(sunpatch_test::FixtureStatistics());
         auto& dictionary = Member(graph, "plantsStolen");
         // A .NET dictionary stores its version, comparer, hash size and pairs, so index 3 is the
         // array of pairs. In a pair the key comes first, and the second pair is given the key
         // "carrot" that another one has.
         auto& pairs = static_cast<nrbf::ArrayObject&>(*dictionary.values[3].object());
         auto& second = static_cast<nrbf::ClassObject&>(*pairs.elements[1].object());
         second.values[0] = nrbf::GraphBuilder::String("carrot");
         return nrbf::Writer::Write(graph).bytes;
       },
       "holds the key \"carrot\" twice"},
  };
  for (const Corruption& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = c.bytes();
    // An edit that could not be packed is caught here and not mistaken for a refusal by the codec.
    ASSERT_FALSE(bytes.empty());
    // Neither record reads from it; the one of the file's kind says what is wrong.
    auto save = SaveFileCodec::ReadSaveData(bytes);
    auto stats = SaveFileCodec::ReadStatisticsData(bytes);
    EXPECT_FALSE(save.record);
    EXPECT_FALSE(stats.record);
    // Joining both errors spares the table a field for the kind of file: the statistics case finds
    // its text in the second part.
    const std::string error = save.error + " | " + stats.error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_NE(error.find("byte offset"), std::string::npos) << error;
  }
}

// Flipping any single byte of a real save gives the records or a clean error.
TEST(SaveFileCodecTest, FlippedBytesNeverBreakTheReader) {
  const std::string good = SaveFileCodec::Write(sunpatch_test::FixtureSave()).bytes;
  int refused = 0;
  for (size_t at = 0; at < good.size(); ++at) {
    std::string bad = good;
    // The mask is not zero, so the byte is sure to change; four of its bits are turned over.
    bad[at] = static_cast<char>(bad[at] ^ 0x5a);
    auto read = SaveFileCodec::ReadSaveData(bad);
    // A changed byte may still give a valid record, for instance inside a number, so being read is
    // no failure. The count at the end makes sure that the error check ran at all.
    if (!read.record) {
      ++refused;
      EXPECT_NE(read.error.find("byte offset"), std::string::npos) << read.error;
    }
  }
  EXPECT_GT(refused, 0);
}

TEST(SaveFileCodecTest, SlotTableKeepsExtraSlotsAndPadsShortOnes) {
  game::SaveInfoData table;
  table.slots.resize(5);
  table.slots[4] = game::SaveSlotInfo{sunpatch_test::FixtureSaveTime()};
  auto read = SaveFileCodec::ReadSaveInfoData(SaveFileCodec::Write(table).bytes);
  ASSERT_TRUE(read.record) << read.error;
  ASSERT_EQ(read.record->slots.size(), 5u);
  EXPECT_TRUE(read.record->slots[4]);

  // Shrinking to one slot also drops the taken one. Reading fills the table up to 3 slots, while
  // the 5 above were kept as they were.
  table.slots.resize(1);
  read = SaveFileCodec::ReadSaveInfoData(SaveFileCodec::Write(table).bytes);
  ASSERT_TRUE(read.record) << read.error;
  EXPECT_EQ(read.record->slots.size(), 3u);
}

}  // namespace
