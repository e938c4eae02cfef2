/*
 * Damages a copy of the shipped data folder in one way per case and checks that loading stops with
 * a single short message that names the file and the place; small sets of files in memory then
 * check defaults, field reading and line numbers. Each case carries a function that makes the
 * damage and returns the key path the message must show. The fixture copies the data first, the
 * test body then runs that function and only afterwards loads, so the order copy, damage, load
 * must stay. The tests in memory append files to one minimal set that loads by itself, so a fault
 * found there comes from the appended file.
 */
#include "game/content/content_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using game::ContentFile;
using game::ContentLoader;
using json = nlohmann::json;
using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;
using ::testing::HasSubstr;

// ---- Faults in a copy of the shipped data folder --------------------------------------------

// Index of the record with `id` in a section of a content file.
size_t IndexOf(const json& file, const std::string& section, const std::string& id) {
  // `at` throws when the section is missing, so a wrong section name in a case ends the test with
  // an exception instead of adding an empty section to the document.
  const json& list = file.at(section);
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].at("id") == id) return i;
  }
  // A failed search marks the test as failed but does not end it: the ASSERT macros need a
  // function that returns void. Index 0 is then given back and the edit goes on with the first
  // record.
  ADD_FAILURE() << "no " << id << " in " << section;
  return 0;
}

// Builds a key path as the loader writes it. `rest` brings its own dot or bracket: "items", 3 and
// ".id" give "items[3].id", and an empty `rest` names the record itself.
std::string At(const std::string& section, size_t index, const std::string& rest = "") {
  return section + "[" + std::to_string(index) + "]" + rest;
}

// Edits one file as JSON; the edit returns the key path the message must name.
std::function<std::string(const fs::path&)> EditJson(std::string file,
                                                     std::function<std::string(json&)> edit) {
  // The returned function owns the file name and the edit, because it runs in the test body, long
  // after this call has ended.
  return [file = std::move(file), edit = std::move(edit)](const fs::path& content) {
    // The parser is called without leave for comments, so a shipped file edited this way must be
    // plain JSON; a comment in it would throw here, before the loader is reached.
    json document = json::parse(ReadFile(content / file));
    std::string path = edit(document);
    // `json` keeps the keys of an object sorted, so the rewritten file can have its values on
    // other lines than the shipped one. That is why the test asks for a line number but not for a
    // certain one.
    WriteFile(content / file, document.dump(2));
    return path;
  };
}

// Edits a record found by id and names its path.
std::function<std::string(const fs::path&)> EditRecord(std::string file, std::string section,
                                                       std::string id, std::string key,
                                                       std::function<void(json& record)> edit) {
  return EditJson(file, [=](json& document) {
    // The index is looked up before the edit, since some edits change or erase the very id that
    // the search needs.
    const size_t index = IndexOf(document, section, id);
    edit(document[section][index]);
    // A missing key has no place of its own, so those cases pass an empty key and expect the path
    // of the record, such as "plants[2]". With the key "growTime.value" the same record gives
    // "plants[2].growTime.value".
    return At(section, index, key.empty() ? "" : "." + key);
  });
}

// One way to break the data, with what the message must then say. The cases are independent of
// each other, as each one runs on its own copy.
struct FaultCase {
  // Also the last part of the test's name, so it must be unique and made of letters, digits and
  // underscores only, as GoogleTest demands.
  std::string name;
  // The file the message must name ("" for a fault of the folder).
  std::string file;
  // Gets the content folder of the copy, damages it and returns the key path expected in the
  // message, or an empty string where no path is to be checked.
  std::function<std::string(const fs::path& content)> make;
  // A part of the message, not the whole of it; the file and path are checked apart from it.
  std::string problem;
};

// GoogleTest prints the parameter with this operator. Without it the bytes of the struct would be
// listed in the output.
std::ostream& operator<<(std::ostream& out, const FaultCase& c) {
  return out << c.name;
}

// Only builds the table. No file is read or changed until a test calls `make`, so the indexes in
// the expected paths are found in the data as it is then.
std::vector<FaultCase> FaultCases() {
  return {
      {"MalformedJson", "plants.json",
       [](const fs::path& content) {
         std::string text = ReadFile(content / "plants.json");
         text.erase(text.rfind('}'));  // the closing brace of the file
         WriteFile(content / "plants.json", text);
         // Text that does not parse has no keys to name, so the case expects a file and a line but
         // no path.
         return std::string();
       },
       "unexpected end of input"},
      {"WrongTypeOfNumber", "plants.json",
       EditRecord("plants.json", "plants", "tomato", "growTime.value",
                  [](json& r) { r["growTime"]["value"] = "slow"; }),
       "expected a number, found the string \"slow\""},
      {"WrongTypeOfRecord", "items.json",
       EditJson("items.json",
                [](json& d) {
                  d["items"].push_back(42);
                  // The size is taken after the push, so size - 1 is the index of the number just
                  // added. Adding at the end leaves the records before it where they were.
                  return At("items", d["items"].size() - 1);
                }),
       "expected an object, found the number 42"},
      {"FractionForAWholeNumber", "objects.json",
       EditRecord("objects.json", "objects", "fence", "cost", [](json& r) { r["cost"] = 2.5; }),
       "expected a whole number"},
      {"WrongTypeOfFlag", "tasks.json",
       EditRecord("tasks.json", "tasks", "plant_carrots", "adReward",
                  [](json& r) { r["adReward"] = "yes"; }),
       "expected true or false"},
      {"MissingRequiredKey", "plants.json",
       EditRecord("plants.json", "plants", "corn", "", [](json& r) { r.erase("growTime"); }),
       "the required key \"growTime\" is missing"},
      {"MissingId", "items.json",
       EditRecord("items.json", "items", "honey", "", [](json& r) { r.erase("id"); }),
       "the required key \"id\" is missing"},
      {"IdThatIsNoKey", "objects.json",
       EditRecord("objects.json", "objects", "sign", "id", [](json& r) { r["id"] = "Big Sign"; }),
       "is not an id"},
      {"UnknownKey", "plants.json",
       EditRecord("plants.json", "plants", "strawberry", "groTime",
                  [](json& r) { r["groTime"] = 5; }),
       "unknown key \"groTime\""},
      {"UnknownEnumName", "items.json",
       EditRecord("items.json", "items", "poop", "type", [](json& r) { r["type"] = "Fertiliser"; }),
       "unknown ItemType \"Fertiliser\""},
      {"UnknownSeasonInASet", "plants.json",
       EditRecord("plants.json", "plants", "carrot", "seasons[1]",
                  [](json& r) {
                    // The first name is a known season and the second is not, so the path must end
                    // in "seasons[1]": the message has to point at the faulty element and not at
                    // the list.
                    r["seasons"] = {"Spring", "Autumn"};
                  }),
       "unknown Season \"Autumn\""},
      {"UnknownUpgradeOperation", "plants.json",
       EditRecord("plants.json", "plants", "tomato", "growTime.upgrades.upgradeType",
                  [](json& r) { r["growTime"]["upgrades"]["upgradeType"] = "Faster"; }),
       "unknown UpgradeOperation \"Faster\""},
      {"DuplicateIdInOneFile", "plants.json",
       EditRecord("plants.json", "plants", "corn", "id", [](json& r) { r["id"] = "carrot"; }),
       "the plant id \"carrot\" is used twice"},
      {"DuplicateIdAcrossFiles", "zz_mod.json",
       [](const fs::path& content) {
         // The message must name this file and call the other one the first, which needs
         // items.json to be read earlier. The name is chosen to sort after the shipped files; one
         // that sorts before them could turn the two around.
         WriteFile(content / "zz_mod.json", R"({"items": [{"id": "coin", "value": 50}]})");
         return std::string("items[0].id");
       },
       "the item id \"coin\" is used twice (first in"},
      {"KeyGivenTwice", "game.json",
       [](const fs::path& content) {
         std::string text = ReadFile(content / "game.json");
         // Edited as text because a `json` object cannot hold one key twice. A replace of length 0
         // inserts in front of "handValue", so the file needs both that key and a "netValue" of
         // its own for the case to work.
         text.replace(text.find("\"handValue\""), 0, "\"netValue\": 3,\n    ");
         WriteFile(content / "game.json", text);
         return std::string("gameData.netValue");
       },
       "the key \"netValue\" is given twice"},
      {"UnknownSection", "zz_mod.json",
       [](const fs::path& content) {
         // One letter short of "plants". Even with an empty list the name must be refused, or the
         // records of a misspelt section would be lost without a word.
         WriteFile(content / "zz_mod.json", R"({"plant": []})");
         return std::string("plant");
       },
       "unknown section \"plant\""},
      {"SectionOfTheWrongShape", "misc.json",
       EditJson("misc.json",
                [](json& d) {
                  // An empty object in place of a list tells a check of the shape from a check of
                  // the contents, as there is no record in it that could be at fault.
                  d["misc"] = json::object();
                  return std::string("misc");
                }),
       "expected a list, found an object"},
      {"SectionGivenTwice", "zz_mod.json",
       [](const fs::path& content) {
         // The section is sound by itself; the fault is that game.json gives it too. As with the
         // item given twice, this file has to be read later to be the one named.
         WriteFile(content / "zz_mod.json", R"({"gameData": {"handValue": 5}})");
         return std::string("gameData");
       },
       "the section is already given in"},
      {"TopLevelNotAnObject", "tasks.json",
       [](const fs::path& content) {
         // An empty list is valid JSON, so the parser accepts it and the check of the top level
         // has to refuse it.
         WriteFile(content / "tasks.json", "[]");
         return std::string();
       },
       "expected one object of sections"},
      {"MissingSection", "",
       [](const fs::path& content) {
         // With the file gone no file can be named, so the case leaves `file` empty and the
         // message must start with the content folder.
         fs::remove(content / "experience.json");
         return std::string();
       },
       "no file gives the section \"levelProgressing\""},
      {"MissingFileOfASection", "",
       [](const fs::path& content) {
         fs::remove(content / "plants.json");
         return std::string();
       },
       "no file gives the section \"plants\" (the plant kinds, shipped in plants.json)"},
      {"NestedTooDeep", "game.json",
       [](const fs::path& content) {
         // 200 KB that once took gigabytes: every value kept its whole path.
         WriteFile(content / "game.json", std::string(100000, '[') + std::string(100000, ']'));
         return std::string();
       },
       "lists and objects nest more than 16 deep"},
      {"HugeIdIsCutInTheMessage", "objects.json",
       EditRecord("objects.json", "objects", "sign", "id",
                  [](json& r) { r["id"] = std::string(2'000'000, 'X'); }),
       std::string(1, '"').append(80, 'X').append("...\" is not an id")},
      {"HugeUnknownKeyIsCutInTheMessage", "items.json",
       EditJson("items.json",
                [](json& d) {
                  const std::string key(2'000'000, 'k');
                  // The value does not matter, since the key itself is the fault. The first item
                  // is taken, so the index in the path is known to be 0.
                  d["items"][0][key] = 1;
                  // The path is cut at 80 characters, and "items[0]." already takes 9 of them.
                  // That leaves 80 - 9 = 71 letters of the key before the three dots, while the
                  // problem text, which quotes the key alone, keeps 80 letters.
                  return At("items", 0, std::string(1, '.').append(80 - 9, 'k').append("..."));
                }),
       std::string("unknown key \"").append(80, 'k').append("...\"")},
      {"MissingRequiredPlant", "",
       EditJson("plants.json",
                [](json& d) {
                  // `erase` gets an index here and so removes one element of the list. The records
                  // after it move up by one, which does no harm because no path is returned.
                  d["plants"].erase(IndexOf(d, "plants", "weed"));
                  return std::string();
                }),
       "there is no plant \"weed\""},
      {"MissingRequiredItem", "",
       EditJson("items.json",
                [](json& d) {
                  // The item is missing from the whole set and not from one certain file, so the
                  // folder is named and no path is expected.
                  d["items"].erase(IndexOf(d, "items", "coin"));
                  return std::string();
                }),
       "there is no item \"coin\""},
      {"PlantWithoutItsItem", "plants.json",
       [](const fs::path& content) {
         json items = json::parse(ReadFile(content / "items.json"));
         // The damage is in items.json, but the message must point to the plant that is left
         // without its item. Hence the file and the path are those of plants.json, which stays as
         // it was.
         items["items"].erase(IndexOf(items, "items", "corn"));
         WriteFile(content / "items.json", items.dump(2));
         json plants = json::parse(ReadFile(content / "plants.json"));
         // The index comes from the list of plants; the same id can stand at another index among
         // the items.
         return At("plants", IndexOf(plants, "plants", "corn"), ".id");
       },
       "has no item of the same id"},
      {"NegativeCost", "objects.json",
       EditRecord("objects.json", "objects", "lantern", "cost", [](json& r) { r["cost"] = -5; }),
       "must not be negative"},
      {"GrowTimeOfZero", "plants.json",
       EditRecord("plants.json", "plants", "weed", "itemTime.value",
                  [](json& r) { r["itemTime"]["value"] = 0; }),
       "must be more than 0 seconds"},
      {"UpgradeAmountBelowUnlimited", "plants.json",
       EditRecord("plants.json", "plants", "tomato", "damage.upgrades.amount",
                  [](json& r) { r["damage"]["upgrades"]["amount"] = -2; }),
       "must be -1 (without limit), 0 or more"},
      {"UnlockLevelAboveTheCap", "objects.json",
       EditRecord("objects.json", "objects", "beehive", "unlockLevel",
                  [](json& r) { r["unlockLevel"] = 99; }),
       "never unlocks"},
      {"TaskCountingAnUnknownPlant", "tasks.json",
       EditRecord("tasks.json", "tasks", "plant_carrots", "itemID",
                  [](json& r) { r["itemID"] = "carot"; }),
       "\"carot\" is not a plant id"},
      {"TaskCountingAnItemThatIsNeverCounted", "tasks.json",
       EditRecord("tasks.json", "tasks", "collect_carrots", "itemID",
                  [](json& r) { r["itemID"] = "weed"; }),
       "can never be claimed"},
      {"TaskWithoutACountAskingForOne", "tasks.json",
       EditRecord("tasks.json", "tasks", "welcome_gift", "amount",
                  [](json& r) { r["amount"] = 5; }),
       "has no count, so only amount 0 can ever be claimed"},
      {"TaskRewardingAnUnknownCreature", "tasks.json",
       EditRecord("tasks.json", "tasks", "collect_carrots", "rewardID",
                  [](json& r) { r["rewardID"] = "unicorn"; }),
       "\"unicorn\" is not a creature id"},
      {"TaskRewardingAnUnknownItem", "tasks.json",
       EditRecord("tasks.json", "tasks", "plant_tulips", "rewardID",
                  [](json& r) { r["rewardID"] = "gold"; }),
       "\"gold\" is not an item id"},
      {"TaskRewardWithoutId", "tasks.json",
       EditRecord("tasks.json", "tasks", "collect_tomatoes", "",
                  [](json& r) { r.erase("rewardID"); }),
       "the required key \"rewardID\" is missing"},
      {"CurveKeysOutOfOrder", "experience.json",
       EditJson("experience.json",
                [](json& d) {
                  // Key 3 goes back to time 1, which is a fault as long as key 2 lies at 1 or
                  // later. The path names the later key of the two, the one that breaks the order.
                  d["levelProgressing"]["keys"][3]["time"] = 1;
                  return std::string("levelProgressing.keys[3].time");
                }),
       "must be later than the key before it"},
      {"CurveWithALevelOfNoWidth", "experience.json",
       EditJson("experience.json",
                [](json& d) {
                  // The fault lies between two levels, so the path names the list of keys and not
                  // a single key.
                  d["levelProgressing"]["keys"][3]["value"] = 30;  // level 3 as level 2
                  return std::string("levelProgressing.keys");
                }),
       "which is not more than level 2"},
      {"CurveOfOneKey", "experience.json",
       EditJson("experience.json",
                [](json& d) {
                  // The outer braces are the elements for `json::array`, and the two pairs inside
                  // become one object. The result is a list with the single key of time 0 and
                  // value 0.
                  d["levelProgressing"]["keys"] = json::array({{{"time", 0}, {"value", 0}}});
                  return std::string("levelProgressing.keys");
                }),
       "needs at least two keys"},
  };
}

// GoogleTest makes a new fixture for each case, so each fault starts from a fresh copy and the
// shipped data is left untouched.
class ContentFaultTest : public ::testing::TestWithParam<FaultCase> {
 protected:
  void SetUp() override {
    // Without the recursive option only the files directly in the data folder would be copied, and
    // the content folder below it would be missing.
    fs::copy(test_support::SourceData(), temp.Path() / "data", fs::copy_options::recursive);
  }
  fs::path Content() const { return temp.Path() / "data" / "content"; }

  TempDir temp;
};

TEST_P(ContentFaultTest, StopsWithOneMessageNamingTheFileAndThePlace) {
  const FaultCase& c = GetParam();
  // The damage has to be done before the load. The function gets the content folder, while the
  // loader gets the data folder above it.
  const std::string path = c.make(Content());
  const game::ContentLoadResult result = ContentLoader::Load(temp.Path() / "data");
  // Stops here when the load succeeds, as the checks below read an error that would then not
  // exist.
  ASSERT_FALSE(result) << "loaded although " << c.name;
  const std::string& message = result.error;
  // A line break would mean more than one message, and the loader is to stop at the first fault.
  EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  // However long the values in the file, the message stays a line to read.
  EXPECT_LT(message.size(), 1000u) << message.substr(0, 1000);
  EXPECT_THAT(message, HasSubstr(c.problem));
  if (c.file.empty()) {
    // `rfind` with position 0 looks at the very start only, so this asks whether the message
    // begins with the folder. Such a fault has no file, line or path, and the checks below are
    // left out.
    EXPECT_EQ(message.rfind(Content().string() + ": ", 0), 0u) << message;
    return;
  }
  // "DIR/content/FILE:LINE: PATH: PROBLEM", or "FILE:LINE:COLUMN: PROBLEM" from the parser.
  const std::string file = (Content() / c.file).string();
  // Must be an ASSERT: the `substr` below throws when the message is shorter than the file name,
  // and cuts at the wrong place when it starts differently.
  ASSERT_EQ(message.rfind(file + ":", 0), 0u) << message;
  const std::string rest = message.substr(file.size());
  // For the path "plants[0].id" the text looked for is ": plants[0].id:". The colons on both sides
  // keep a shorter path, such as "plants[0]", or a longer one from passing. With no path only the
  // colon is left.
  const std::string expectedPath = path.empty() ? "" : " " + path + ":";
  // Takes ":12:" from the loader as well as ":12:7:" from the parser, which adds the column.
  EXPECT_TRUE(std::regex_search(rest, std::regex("^:[0-9]+(:[0-9]+)?:"))) << message;
  EXPECT_THAT(rest, HasSubstr(":" + expectedPath)) << message;
}

// The generator puts the name of the case at the end of the test's name instead of a number, so a
// single fault can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(EveryKind, ContentFaultTest, ::testing::ValuesIn(FaultCases()),
                         [](const auto& info) { return info.param.name; });

// Goes through three faults on one folder, each step adding what the step before it lacked: first
// no data folder, then no content folder in it, then a content folder with nothing to load.
TEST(ContentFolderTest, AMissingOrEmptyFolderIsAFault) {
  TempDir temp;
  auto result = ContentLoader::Load(temp.Path() / "nowhere");
  ASSERT_FALSE(result);
  EXPECT_THAT(result.error, HasSubstr("nowhere: no such data folder"));

  result = ContentLoader::Load(temp.Path());
  ASSERT_FALSE(result);
  EXPECT_THAT(result.error, HasSubstr("content: no such folder"));

  fs::create_directory(temp.Path() / "content");
  // A file with another ending does not count as content, so the folder is still treated as one
  // without content files.
  WriteFile(temp.Path() / "content" / "notes.txt", "not content");
  result = ContentLoader::Load(temp.Path());
  ASSERT_FALSE(result);
  EXPECT_THAT(result.error, HasSubstr("no content files"));
}

// ---- Small sets of files in memory ----------------------------------------------------------

// The least content the game accepts.
std::vector<ContentFile> Minimal() {
  // The order of the records matters: other tests read the carrot as plant 0, the weed as item 2
  // and the poop as item 3, and expect the first appended plant at index 3. The last key of the
  // curve, at time 3, makes 3 the highest level.
  return {{"base.json", R"({
  "plants": [
    {"id": "carrot", "growTime": 20, "itemTime": 20},
    {"id": "tomato", "growTime": 40, "itemTime": 40},
    {"id": "weed", "growTime": 60, "itemTime": 45, "unlockLevel": -1}
  ],
  "items": [
    {"id": "carrot", "value": 12}, {"id": "tomato", "value": 30}, {"id": "weed"},
    {"id": "poop", "type": "Fertilizer"}, {"id": "coin", "value": 5}, {"id": "honey"}
  ],
  "gameData": {},
  "levelProgressing": {"keys": [{"time": 0, "value": 0}, {"time": 3, "value": 90}]}
})"}};
}

// Loads the minimal set with `extra` behind it, so the base records keep their indexes. An id of
// the base set must not be used again in `extra`, as that is a fault of its own. "mem" takes the
// place of the folder in messages that name no file.
game::ContentLoadResult LoadMinimalWith(std::vector<ContentFile> extra) {
  std::vector<ContentFile> files = Minimal();
  files.insert(files.end(), extra.begin(), extra.end());
  return ContentLoader::LoadFiles(files, "mem");
}

TEST(ContentLoaderTest, FieldsNotGivenTakeTheirDefaults) {
  const auto result = LoadMinimalWith({});
  ASSERT_TRUE(result) << result.error;
  const game::Content& content = *result.content;
  // The carrot gives only its id, growTime and itemTime; the other fields checked here must come
  // from the defaults.
  const game::PlantData& carrot = content.plantData[0];
  EXPECT_FLOAT_EQ(carrot.xp, 1);
  EXPECT_EQ(carrot.cost, 10);
  EXPECT_EQ(carrot.seasons, game::Season::Spring);
  EXPECT_FLOAT_EQ(carrot.incorrectSeasonPenalty, 0.75f);
  // A bare number sets the value of the container and leaves its upgrade step at the defaults,
  // hence the amount of 1 below.
  EXPECT_FLOAT_EQ(carrot.growTime.value, 20);
  EXPECT_EQ(carrot.growTime.upgrades.amount, 1);
  EXPECT_FLOAT_EQ(carrot.range.value, 1);
  // The weed, which gives nothing but its id.
  EXPECT_EQ(content.itemData[2].type, game::ItemType::Food);
  EXPECT_EQ(content.itemData[2].value, 0);
  EXPECT_EQ(content.itemData[3].type, game::ItemType::Fertilizer);
  // The section is an empty object, yet its containers must exist and hold 1, so they can be read
  // without a check for null.
  EXPECT_FLOAT_EQ(content.gameData.handValue->value, 1);
  EXPECT_FLOAT_EQ(content.gameData.xpMultiplier->value, 1);
  // The Remove tool's spare container is never left empty: it hits with 0.
  game::GameData copy = content.gameData.Clone();
  ASSERT_NE(copy.GetCursorValue(game::CursorType::Remove), nullptr);
  EXPECT_FLOAT_EQ(copy.GetCursorValue(game::CursorType::Remove)->value, 0);
  EXPECT_EQ(content.MaxLevel(), 3);
}

// The values differ from the defaults, such as cost 60 against 10 and range 2 against 1, so a
// field that was skipped would show. Containers appear in both forms, as a bare number and as an
// object. The records also need each other: the plant needs the item of its id, and the task names
// the plant and the cat. The fence unlocks at 3, the highest level of the minimal curve.
TEST(ContentLoaderTest, ReadsEveryFieldAsWritten) {
  const auto result = LoadMinimalWith({{"more.json", R"({
  // comments are allowed for people editing by hand
  "plants": [{
    "id": "pumpkin", "xp": 18.5, "cost": 60, "unlockLevel": 2, "seasons": ["Fall", "Winter"],
    "incorrectSeasonPenalty": 0.6,
    "growTime": {"value": 150, "upgrades": {"amount": -1, "upgradeType": "DecreaseAmount", "value": 5}},
    "itemTime": {"value": 30},
    "decreaseSunSpeed": 0.6, "decreaseWaterSpeed": 0.75, "decreasePoopSpeed": 0.2,
    "minItems": 1, "maxItems": 2, "range": 2, "damage": {"value": 3}, "coolDown": 4
  }],
  "items": [{"id": "pumpkin", "guiSprite": "icon_pumpkin", "type": "Food", "value": 150}],
  "objects": [{"id": "fence", "cost": 5, "unlockLevel": 3, "guiSprite": "fence"}],
  "misc": [{"id": "cat", "guiSprite": "cat", "type": "AI"}],
  "tasks": [{"id": "t", "type": "Collect", "itemID": "pumpkin", "amount": 5, "rewardType": "Pet",
             "rewardID": "cat", "rewardIcon": "cat", "rewardAmount": 2, "adReward": true}]
})"}});
  ASSERT_TRUE(result) << result.error;
  const game::Content& content = *result.content;
  // Three plants of the base file and one more. It has to stop the test on failure, because index
  // 3 is read next.
  ASSERT_EQ(content.plantData.size(), 4u);
  const game::PlantData& pumpkin = content.plantData[3];  // after the first file's plants
  EXPECT_FLOAT_EQ(pumpkin.xp, 18.5f);
  EXPECT_EQ(pumpkin.cost, 60);
  EXPECT_EQ(pumpkin.unlockLevel, 2);
  // Seasons are flags, so the list of two names becomes one value with both bits set.
  EXPECT_EQ(pumpkin.seasons, game::Season::Fall | game::Season::Winter);
  EXPECT_FLOAT_EQ(pumpkin.incorrectSeasonPenalty, 0.6f);
  EXPECT_FLOAT_EQ(pumpkin.growTime.value, 150);
  EXPECT_EQ(pumpkin.growTime.upgrades.amount, -1);
  EXPECT_EQ(pumpkin.growTime.upgrades.upgradeType, game::UpgradeOperation::DecreaseAmount);
  EXPECT_FLOAT_EQ(pumpkin.growTime.upgrades.value, 5);
  EXPECT_FLOAT_EQ(pumpkin.itemTime.value, 30);
  EXPECT_FLOAT_EQ(pumpkin.decreaseWaterSpeed, 0.75f);
  EXPECT_FLOAT_EQ(pumpkin.decreasePoopSpeed, 0.2f);
  EXPECT_EQ(pumpkin.maxItems, 2);
  EXPECT_FLOAT_EQ(pumpkin.range.value, 2);
  EXPECT_FLOAT_EQ(pumpkin.damage.value, 3);
  EXPECT_FLOAT_EQ(pumpkin.coolDown.value, 4);
  EXPECT_EQ(content.itemData.back().guiSprite, "icon_pumpkin");
  EXPECT_EQ(content.objectData[0].unlockLevel, 3);
  EXPECT_EQ(content.miscData[0].type, game::ItemType::AI);
  const game::TaskData& task = content.taskData[0];
  EXPECT_EQ(task.type, game::TaskType::Collect);
  EXPECT_EQ(task.rewardType, game::TaskReward::Pet);
  EXPECT_EQ(task.rewardAmount, 2);
  EXPECT_TRUE(task.adReward);
  // Starts as false, and a content file has no way to set it, as the test for `claimed` below
  // shows.
  EXPECT_FALSE(task.claimed);
}

TEST(ContentLoaderTest, NamesTheLineOfTheFaultyValue) {
  const auto result = LoadMinimalWith({{"more.json",
                                        "{\n"
                                        "  \"objects\": [\n"
                                        "    {\"id\": \"fence\",\n"
                                        "     \"cost\": \"five\"}\n"
                                        "  ]\n"
                                        "}\n"}});
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error,
            "more.json:4: objects[0].cost: expected a whole number, found the string \"five\"");
}

// The task record has a `claimed` field, but a file that sets it is refused like one with a
// misspelt key, so no task can be loaded as already claimed.
TEST(ContentLoaderTest, ClaimedIsNotContent) {
  const auto result = LoadMinimalWith(
      {{"t.json",
        R"({"tasks": [{"id": "t", "type": "LevelUp", "rewardType": "Money", "claimed": true}]})"}});
  ASSERT_FALSE(result);
  EXPECT_THAT(result.error, HasSubstr("tasks[0].claimed: unknown key"));
}

// An empty list must give the message about missing files, and not one about the first section
// that was not found.
TEST(ContentLoaderTest, NoFilesAtAllIsAFault) {
  const auto result = ContentLoader::LoadFiles({}, "mem");
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error, "mem: no content files (*.json)");
}

}  // namespace
