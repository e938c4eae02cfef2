// The content that ships in data/: loads, refers only to what exists, is named in every
// language, and keeps the pace the game was balanced for.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game/content/content_loader.h"
#include "support/temp_dir.h"

namespace {

using game::Content;
using game::ItemType;
using game::Season;

// Loads the content once for the whole suite and shares it read-only between the tests, so no test
// can disturb another through it.
class ShippedContentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto result = game::ContentLoader::Load(test_support::SourceData());
    // The error text is kept because a failed load can only be reported later, from SetUp, where
    // each test runs its own assertion.
    error_ = result.error;
    content_ = result.content;
  }
  // Releases the content when the suite ends instead of at static destruction.
  static void TearDownTestSuite() { content_.reset(); }

  // A fatal failure here skips the test body, so content() is never dereferenced while null.
  void SetUp() override { ASSERT_TRUE(content_) << error_; }
  const Content& content() const { return *content_; }

  // Linear search by id that works for any record type with an id field. It returns null when
  // nothing matches, and the pointer stays valid only as long as the loaded content does.
  template <class T>
  static const T* Find(const std::vector<T>& table, const std::string& id) {
    for (const T& record : table) {
      if (record.id == id) return &record;
    }
    return nullptr;
  }

  // Reads one language file into a sorted map. Malformed JSON makes the parser throw, which fails
  // the test. An entry that is not a string is reported and left out, so it also shows up as a
  // missing key in later checks.
  static std::map<std::string, std::string> Locale(const std::string& language) {
    const auto text =
        test_support::ReadFile(test_support::SourceData() / "locale" / (language + ".json"));
    const auto document = nlohmann::json::parse(text);
    std::map<std::string, std::string> entries;
    for (const auto& [key, value] : document.items()) {
      EXPECT_TRUE(value.is_string()) << language << ": " << key;
      if (value.is_string()) entries[key] = value.get<std::string>();
    }
    return entries;
  }

  static inline std::shared_ptr<const Content> content_;
  static inline std::string error_;
};

TEST_F(ShippedContentTest, HoldsTheIdsTheGameNames) {
  for (const char* id : {"carrot", "tomato", "weed"})
    EXPECT_TRUE(Find(content().plantData, id)) << id;
  for (const char* id : {"poop", "coin", "honey"})
    EXPECT_TRUE(Find(content().itemData, id)) << id;
  // The dereference relies on the loop above having found the id.
  EXPECT_EQ(Find(content().itemData, "poop")->type, ItemType::Fertilizer);
  for (const char* id : {"fence", "sign", "scarecrow", "sprinkler", "lantern", "beehive"}) {
    EXPECT_TRUE(Find(content().objectData, id)) << id;
  }
  // The creatures the game spawns by name have icon records.
  for (const char* id : {"crow", "butterfly", "bee"}) {
    // A creature needs both the record and the AI type, since the task rewards below look for the
    // same pair.
    const auto* creature = Find(content().miscData, id);
    ASSERT_TRUE(creature) << id;
    EXPECT_EQ(creature->type, ItemType::AI) << id;
  }
  const auto* carrot = Find(content().plantData, "carrot");
  EXPECT_EQ(carrot->unlockLevel, 0);
  // The weed grows by itself; the shop never offers it.
  EXPECT_LT(Find(content().plantData, "weed")->unlockLevel, 0);
}

// A plant and the item it yields share one id, which is the only link between the two tables.
TEST_F(ShippedContentTest, EveryPlantHasItsItemAndEveryHarvestPaysForItsSeed) {
  for (const auto& plant : content().plantData) {
    const auto* item = Find(content().itemData, plant.id);
    ASSERT_TRUE(item) << plant.id;
    EXPECT_FALSE(item->guiSprite.empty()) << plant.id;
    // Items worth nothing are exempt from the profit rule. For the others the price must be
    // strictly above the seed cost: a seed for 10 needs an item worth at least 11.
    if (item->value > 0) {
      EXPECT_GT(item->value, plant.cost) << plant.id;
    }
  }
}

TEST_F(ShippedContentTest, TasksReferToWhatExists) {
  // Gathers each sprite name used by items, objects and creatures. A reward icon must be one of
  // these, so a typo in a task is caught here and not as a blank picture.
  std::set<std::string> sprites;
  for (const auto& item : content().itemData)
    sprites.insert(item.guiSprite);
  for (const auto& object : content().objectData)
    sprites.insert(object.guiSprite);
  for (const auto& misc : content().miscData)
    sprites.insert(misc.guiSprite);

  for (const auto& task : content().taskData) {
    // The meaning of itemID depends on the task type: a plant id for Plant, an item id for
    // Collect. Other types have no target to count and must keep their amount at 0.
    switch (task.type) {
      case game::TaskType::Plant:
        EXPECT_TRUE(Find(content().plantData, task.itemID)) << task.id;
        break;
      case game::TaskType::Collect: {
        const auto* item = Find(content().itemData, task.itemID);
        ASSERT_TRUE(item) << task.id;
        EXPECT_GE(item->value, 1) << task.id << ": only paying pickups are counted";
        break;
      }
      default:
        EXPECT_EQ(task.amount, 0) << task.id << ": this type has no count";
    }
    // rewardID is likewise read by kind: a creature in miscData for Pet and Farmer, an item for
    // Item. Money uses only the amount, which has to be positive.
    switch (task.rewardType) {
      case game::TaskReward::Pet:
      case game::TaskReward::Farmer: {
        const auto* creature = Find(content().miscData, task.rewardID);
        ASSERT_TRUE(creature) << task.id;
        EXPECT_EQ(creature->type, ItemType::AI) << task.id;
        break;
      }
      case game::TaskReward::Item:
        EXPECT_TRUE(Find(content().itemData, task.rewardID)) << task.id;
        break;
      case game::TaskReward::Money:
        EXPECT_GT(task.rewardAmount, 0) << task.id;
        break;
    }
    EXPECT_TRUE(sprites.contains(task.rewardIcon)) << task.id << ": " << task.rewardIcon;
  }
}

TEST_F(ShippedContentTest, CoversEveryTaskTypeAndReward) {
  std::set<game::TaskType> types;
  std::set<game::TaskReward> rewards;
  for (const auto& task : content().taskData) {
    types.insert(task.type);
    rewards.insert(task.rewardType);
  }
  // The sets drop duplicates, so their sizes count distinct kinds. Adding a task type or reward to
  // the game means raising these numbers and shipping a task that uses it.
  EXPECT_EQ(types.size(), 6u);
  EXPECT_EQ(rewards.size(), 4u);
  EXPECT_GE(content().taskData.size(), 10u);
}

TEST_F(ShippedContentTest, EverySeasonHasPlantsToSow) {
  int kinds = 0;
  // A plant may carry several season flags and then counts in each of them. Plants with a negative
  // unlock level are skipped because they cannot be bought.
  for (const Season season : {Season::Spring, Season::Summer, Season::Fall, Season::Winter}) {
    int inSeason = 0;
    for (const auto& plant : content().plantData) {
      if (plant.unlockLevel >= 0 && game::HasFlag(plant.seasons, season)) ++inSeason;
    }
    EXPECT_GE(inSeason, 2) << static_cast<int>(season);
  }
  // The comparison adds 1 or 0, so this counts the plants that can be bought, each once whatever
  // its seasons.
  for (const auto& plant : content().plantData)
    kinds += plant.unlockLevel >= 0;
  EXPECT_GE(kinds, 8);
}

TEST_F(ShippedContentTest, LevelsComeAtAPleasantPace) {
  const int maxLevel = content().MaxLevel();
  EXPECT_GE(maxLevel, 18);
  EXPECT_LE(maxLevel, 25);
  EXPECT_FLOAT_EQ(content().ExperienceForLevel(0), 0);
  // The first level after a few carrot harvests.
  const float carrotXp = Find(content().plantData, "carrot")->xp;
  // Harvests of one carrot needed for level 1. With 2 xp a carrot, for example, the threshold
  // would have to lie between 6 and 16.
  const float harvests = content().ExperienceForLevel(1) / carrotXp;
  EXPECT_GE(harvests, 3);
  EXPECT_LE(harvests, 8);
  // Each level asks at least as much more as the one before it.
  for (int level = 2; level <= maxLevel; ++level) {
    // Thresholds are running totals, so the cost of a single level is the difference of two
    // neighbours. The loop starts at 2 because it reads back to level - 2.
    const float step =
        content().ExperienceForLevel(level) - content().ExperienceForLevel(level - 1);
    const float before =
        content().ExperienceForLevel(level - 1) - content().ExperienceForLevel(level - 2);
    // The factor leaves 5 percent of slack for rounded thresholds: after a step of 100, a step of
    // 95 passes and 94 fails.
    EXPECT_GE(step, before * 0.95f) << "level " << level;
  }
  // Something new to buy every few levels.
  std::set<int> unlocks;
  for (const auto& plant : content().plantData)
    unlocks.insert(plant.unlockLevel);
  for (const auto& object : content().objectData)
    unlocks.insert(object.unlockLevel);
  int lastUnlock = 0;
  // The set is sorted and free of duplicates, so consecutive entries are the real gaps. Levels 0,
  // 2, 4 pass; 0, 3 fails with a gap of 3. Negative levels mean "not for sale" and would distort
  // the first gap.
  for (const int level : unlocks) {
    if (level < 0) continue;
    EXPECT_LE(level - lastUnlock, 2)
        << "nothing unlocks between " << lastUnlock << " and " << level;
    lastUnlock = level;
  }
}

TEST_F(ShippedContentTest, EveryIdIsNamedInEnglishAndGerman) {
  // A set, because a plant and its item share an id and need only one name.
  std::set<std::string> ids;
  for (const auto& r : content().plantData)
    ids.insert(r.id);
  for (const auto& r : content().itemData)
    ids.insert(r.id);
  for (const auto& r : content().objectData)
    ids.insert(r.id);
  for (const auto& r : content().miscData)
    ids.insert(r.id);
  for (const auto& r : content().taskData)
    ids.insert(r.id);
  // The task menu, the shop and the tool unlock notices build these.
  for (const char* key : {"claim", "claimed", "watch", "watch_ad", "requires_level"}) {
    ids.insert(key);
  }
  for (const char* tool :
       {"hand", "shovel", "sun", "wateringcan", "poop", "cloud", "hammer", "net", "remove"}) {
    ids.insert(tool);
    // Each tool needs a second text under a key built from its name, such as
    // unlock_description_hand.
    ids.insert(std::string("unlock_description_") + tool);
  }

  const auto en = Locale("en");
  const auto de = Locale("de");
  for (const auto& id : ids) {
    // The contains test comes first because at() throws on a missing key.
    EXPECT_TRUE(en.contains(id) && !en.at(id).empty()) << "en lacks " << id;
    EXPECT_TRUE(de.contains(id) && !de.at(id).empty()) << "de lacks " << id;
  }
  for (const auto& [key, text] : en) {
    // Together with the reverse loop below this makes both languages hold exactly the same keys,
    // including those no record refers to.
    EXPECT_TRUE(de.contains(key)) << "de lacks " << key;
    EXPECT_EQ(key, game::Utils::ToLower(key)) << "keys are looked up lower-cased";
  }
  for (const auto& [key, text] : de)
    EXPECT_TRUE(en.contains(key)) << "en lacks " << key;
  // The level number is inserted at {0}, so a translation that drops the placeholder would lose it
  // without any error.
  EXPECT_THAT(en.at("requires_level"), ::testing::HasSubstr("{0}"));
  EXPECT_THAT(de.at("requires_level"), ::testing::HasSubstr("{0}"));
}

}  // namespace
