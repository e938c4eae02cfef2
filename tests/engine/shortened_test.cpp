#include "engine/core/shortened.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ShortenedTest, KeepsShortTextsAndCutsLongOnesAtACharacter) {
  struct Case {
    std::string text;
    size_t most;
    std::string expected;
  } cases[] = {
      {"", 4, ""},
      {"abcd", 4, "abcd"},
      {"abcde", 4, "abcd..."},
      // "ü" is two bytes: a cut inside it keeps none of it.
      {"abc\xC3\xBC", 4, "abc..."},
      {"ab\xF0\x9F\x8C\xBB", 4, "ab..."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::Shortened(c.text, c.most), c.expected) << c.text;
  EXPECT_EQ(engine::Shortened(std::string(2'000'000, 'x')), std::string(80, 'x') + "...");
}

}  // namespace
