/*
 * Table-driven checks of the static helpers in Utils: damage masks, frame limiting, distances,
 * random placement, shuffling, localized texts, number formatting and indexing by id. They hold no
 * state between tests, apart from the text caches, which keep their strings and hand out
 * references. Random helpers take a generator from the caller, so fixed seeds make these tests
 * repeatable.
 */
#include "game/core/utils.h"

#include <gtest/gtest.h>

namespace {

using game::DamageType;
using game::Utils;

TEST(UtilsTest, TakesDamageWhenEveryBitOfTheTypeIsAccepted) {
  struct Case {
    DamageType type;
    DamageType accepted;
    bool takes;
  };
  // All bits of the type must be in the accepted mask, so a mixed type fails if just one is
  // missing. None has no bits to miss and passes against any mask.
  const Case cases[] = {
      {DamageType::Player, DamageType::Enemy | DamageType::Player, true},
      {DamageType::Enemy | DamageType::Player, DamageType::Player, false},
      {DamageType::Tower, DamageType::Enemy, false},
      {DamageType::None, DamageType::None, true},
      {DamageType::None, DamageType::Enemy, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utils::TakesDamage(c.type, c.accepted), c.takes)
        << static_cast<int>(c.type) << " vs " << static_cast<int>(c.accepted);
  }
}

TEST(UtilsTest, RateLimiterFollowsTheFrameCounter) {
  engine::Time time;
  struct Case {
    long frame;
    int frequency;
    bool runs;
  };
  // A call runs when the frame is a multiple of the frequency: 8 with 4 runs, 3 with 4 does not.
  // Zero must not divide: it lets frame 0 run but not frame 1. The -1 row runs on frame 7.
  const Case cases[] = {{0, 0, true}, {1, 0, false}, {0, 4, true},   {3, 4, false},
                        {8, 4, true}, {7, -1, true}, {10, 10, true}, {11, 10, false}};
  for (const auto& c : cases) {
    time.frameCount = c.frame;
    EXPECT_EQ(Utils::RateLimiter(time, c.frequency), c.runs)
        << "frame " << c.frame << " frequency " << c.frequency;
  }
}

TEST(UtilsTest, DistancesCountTheBoundaryAsInside) {
  // The depth is ignored here: 3 * 3 + 4 * 4 = 25, although z differs by 8.
  EXPECT_FLOAT_EQ(Utils::SquareDistanceXY({1, 1, 5}, {4, 5, -3}), 25.0f);
  EXPECT_TRUE(Utils::InDistance({0, 0, 0}, {3, 4, 0}, 5));
  // InDistance does count the depth: 9 + 16 + 0.01 is just over 5 * 5.
  EXPECT_FALSE(Utils::InDistance({0, 0, 0}, {3, 4, 0.1f}, 5));
}

TEST(UtilsTest, RandomLocationKeepsTheMarginsOfTheLevel) {
  engine::Random random(11);
  // The second vector is the half size, so the level spans -8 to 8 and -5 to 5. The margins are
  // 0.5 at the sides and bottom, but a full 1 at the top.
  const engine::Bounds level{{0, 0, 0}, {8, 5, 0}};
  float minY = 1e9f;
  float maxY = -1e9f;
  for (int i = 0; i < 5000; ++i) {
    const engine::Vec2 p = Utils::GetRandomLocationInLevel(random, level);
    ASSERT_GE(p.x, -7.5f);
    ASSERT_LE(p.x, 7.5f);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  EXPECT_GE(minY, -4.5f);
  EXPECT_LE(maxY, 4.0f);
  // Guards against a range that is too narrow, which the limits above would let through.
  EXPECT_GT(maxY, 3.9f);  // the whole range is used
}

TEST(UtilsTest, ShuffleKeepsTheElementsAndLeavesShortListsAlone) {
  engine::Random random(5);
  std::vector<int> empty;
  Utils::ShuffleList(empty, random);
  EXPECT_TRUE(empty.empty());
  std::vector<int> one{7};
  Utils::ShuffleList(one, random);
  EXPECT_EQ(one, std::vector<int>{7});
  std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
  Utils::ShuffleList(many, random);
  // Holds because the seed is fixed; another seed could in principle leave the order unchanged.
  EXPECT_NE(many, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  // Sorting brings back the original list only if nothing was lost or doubled.
  std::sort(many.begin(), many.end());
  EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(UtilsTest, LocalizedStringLowerCasesTheKeyAndFallsBackToIt) {
  engine::StringTable table;
  table.SetTable("en", {{"carrot", "Carrot"}, {"day", "Day"}});
  table.SetTable("de", {{"carrot", "Karotte"}});
  table.SetLanguage("de");
  bool get = false;
  EXPECT_EQ(Utils::GetLocalizedString(table, "CARROT", get), "Karotte");
  EXPECT_TRUE(get);
  // The German table has no "day", so the English text is used and not the key.
  EXPECT_EQ(Utils::GetLocalizedString(table, "Day"), "Day");  // from the fallback language
  // With no text in either language the lower-cased key comes back, so the flag is the only way to
  // tell a miss from a real text.
  EXPECT_EQ(Utils::GetLocalizedString(table, "No_Such_Key", get), "no_such_key");
  EXPECT_FALSE(get);
}

TEST(UtilsTest, DeferredLocalizedStringAnswersOnceLaterAndOnlyWhenFound) {
  engine::StringTable table;
  table.SetTable("en", {{"day", "Day"}});
  std::vector<std::string> answers;
  Utils::SetLocalizedString(table, "DAY",
                            [&](const std::string& text) { answers.push_back(text); });
  Utils::SetLocalizedString(table, "missing", [&](const std::string& t) { answers.push_back(t); });
  // The callback does not run inside the call, so a caller cannot rely on the text being there
  // right after it.
  EXPECT_TRUE(answers.empty());
  table.DeliverPending();
  // The second delivery shows that an answered request is removed. The missing key never answers
  // at all.
  table.DeliverPending();
  EXPECT_EQ(answers, std::vector<std::string>{"Day"});
}

TEST(UtilsTest, NumberTextsUseTheShortestDecimalForm) {
  struct Case {
    float value;
    const char* text;
  };
  // 6.6 and 0.1 have no exact float form, so printing every digit would show the error. Negative
  // zero loses its sign, and a million is written out without an exponent.
  const Case cases[] = {{1.5f, "1.5"}, {12.0f, "12"},  {0.25f, "0.25"}, {0.1f, "0.1"},
                        {-3.0f, "-3"}, {0.0f, "0"},    {-0.0f, "0"},    {1000000.0f, "1000000"},
                        {6.6f, "6.6"}, {0.12f, "0.12"}};
  for (const auto& c : cases)
    EXPECT_EQ(Utils::FloatToString(c.value), c.text);
  EXPECT_EQ(Utils::GetCachedPrefixFloatString("+", 2.5f), "+2.5");
  EXPECT_EQ(Utils::GetCachedPostfixFloatString("xp", 2.5f), "2.5xp");
}

TEST(UtilsTest, CachedTextsAreTheSameObjectOnTheSecondCall) {
  const std::string& first = Utils::GetCachedPostfixFloatString("xp", 0.5f);
  const std::string& second = Utils::GetCachedPostfixFloatString("xp", 0.5f);
  // Compares addresses: the text is built once, and the first reference is still usable after the
  // later call.
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(&Utils::GetCachedFloatString(3.0f), &Utils::GetCachedFloatString(3.0f));
  // The prefix belongs to the cache key, or "+3" would be shown for "-3".
  EXPECT_NE(&Utils::GetCachedPrefixFloatString("+", 3.0f),
            &Utils::GetCachedPrefixFloatString("-", 3.0f));
}

TEST(UtilsTest, ArrayToDictionaryRefusesADuplicateId) {
  // The index needs nothing but the id that the base struct provides.
  struct Record : Utils::TArray {};
  auto make = [](std::string id) {
    auto r = std::make_shared<Record>();
    r->id = std::move(id);
    return r;
  };
  std::unordered_map<std::string, std::shared_ptr<Record>> index;
  EXPECT_TRUE(Utils::ArrayToDictionary<Record>({make("a"), make("b")}, index));
  EXPECT_EQ(index.size(), 2u);
  std::string duplicate;
  // The optional last argument names the id that occurred twice.
  EXPECT_FALSE(
      Utils::ArrayToDictionary<Record>({make("a"), make("b"), make("a")}, index, &duplicate));
  EXPECT_EQ(duplicate, "a");
  // An empty list is valid and also clears what earlier calls left in the index.
  EXPECT_TRUE(Utils::ArrayToDictionary<Record>({}, index));
  EXPECT_TRUE(index.empty());
}

}  // namespace
