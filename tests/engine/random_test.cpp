/*
 * Checks that integer ranges leave out their upper end, real ranges stay within both ends, and
 * equal seeds give equal draws.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(RandomTest, IntegerRangeExcludesTheUpperEnd) {
  engine::Random random(7);
  std::set<int> seen;
  // So many draws over five values should produce each one, so a missing value fails as well as a
  // stray one.
  for (int i = 0; i < 2000; ++i)
    seen.insert(random.Range(-2, 3));
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(RandomTest, EmptyIntegerRangeGivesItsLowerEnd) {
  engine::Random random(7);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 1), 5);
}

TEST(RandomTest, RealRangeStaysWithinBothEnds) {
  engine::Random random(3);
  for (int i = 0; i < 10000; ++i) {
    const float v = random.Range(-1.5f, 2.5f);
    ASSERT_GE(v, -1.5f);
    ASSERT_LE(v, 2.5f);
  }
  EXPECT_EQ(random.Range(4.0f, 4.0f), 4.0f);
}

TEST(RandomTest, SameSeedReplaysTheSameDraws) {
  engine::Random a(42);
  engine::Random b(42);
  for (int i = 0; i < 100; ++i)
    ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
  // Each Range call counts as one draw.
  EXPECT_EQ(a.Draws(), 100u);
}

}  // namespace
