/*
 * Checks the three forms of a date against each other: civil fields, a raw 64-bit value and text.
 * Reading functions return an optional, which is empty for input that is no date, so a result has
 * to be tested before it is used.
 */
#include "engine/core/date_time.h"

#include <gtest/gtest.h>

namespace {

using engine::DateTime;

// 2024-01-02 03:04:05 local, as the .NET formatter wrote it (ticks with the kind in bits 62-63).
TEST(DateTimeTest, MatchesTheRawFormOfTheFiles) {
  const auto date = DateTime::FromCivil(2024, 1, 2, 3, 4, 5, 0, DateTime::Kind::Local);
  ASSERT_TRUE(date);
  // The top two bits are 10, which is the Local kind, and the remaining 0x08dc0b3f7abfc080 is the
  // tick count.
  EXPECT_EQ(date->Raw(), 0x88dc0b3f7abfc080ULL);
  EXPECT_EQ(DateTime::FromRaw(0x88dc0b3f7abfc080ULL), date);
  EXPECT_EQ(DateTime::FromCivil(1970, 1, 1, 0, 0, 0, 0, DateTime::Kind::Utc)->Ticks(),
            DateTime::kUnixEpochTicks);
}

TEST(DateTimeTest, TextIsExactAndReadsBack) {
  // Covers the first and the last tick there is, a leap day with a full fraction, and the kind
  // that marks an ambiguous local time.
  const DateTime cases[] = {
      DateTime(0, DateTime::Kind::Unspecified),
      DateTime(DateTime::kMaxTicks, DateTime::Kind::Utc),
      *DateTime::FromCivil(2000, 2, 29, 12, 0, 1, 1234567, DateTime::Kind::Local),
      DateTime(638000000000000001, DateTime::Kind::LocalAmbiguousDst),
  };
  for (const DateTime& date : cases) {
    EXPECT_EQ(DateTime::FromText(date.ToText()), date) << date.ToText();
  }
  // A tick is a ten-millionth of a second, so 1234567 ticks appear as the seven digits after the
  // point.
  EXPECT_EQ(cases[2].ToText(), "2000-02-29T12:00:01.1234567 Local");
  EXPECT_EQ(cases[1].ToText(), "9999-12-31T23:59:59.9999999 Utc");
}

TEST(DateTimeTest, RefusesWhatIsNoDate) {
  // One tick past the greatest date still leaves the kind bits zero, so it is refused for its
  // range alone.
  EXPECT_FALSE(DateTime::FromRaw(static_cast<uint64_t>(DateTime::kMaxTicks) + 1));
  EXPECT_FALSE(DateTime::FromCivil(2023, 2, 29, 0, 0, 0, 0, DateTime::Kind::Local));
  EXPECT_FALSE(DateTime::FromCivil(0, 1, 1, 0, 0, 0, 0, DateTime::Kind::Local));
  EXPECT_FALSE(DateTime::FromCivil(2024, 1, 1, 24, 0, 0, 0, DateTime::Kind::Local));
  // Among these are a missing time, an unknown kind, a thirteenth month and a letter among the
  // digits of the fraction.
  for (const char* text :
       {"", "2024-01-02", "2024-01-02T03:04:05.0000000 Somewhere",
        "2024-13-02T03:04:05.0000000 Local", "2024-01-02T03:04:05.00000x0 Local"}) {
    EXPECT_FALSE(DateTime::FromText(text)) << text;
  }
}

}  // namespace
