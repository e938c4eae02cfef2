/*
 * Converts between 100 ns ticks, calendar fields, the packed raw form and text. Dates pass through
 * a day number counted from 0001-01-01, which DaysFromCivil and CivilFromDays turn from and into
 * year, month and day. FromText checks only the layout and the digits, then leaves the ranges to
 * FromCivil, so parsed and directly built times obey the same limits. Input that does not fit
 * yields an empty optional.
 */
#include "engine/core/date_time.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace engine {

namespace {

// Indexed by the value of Kind, both when writing and when reading, so the order must follow the
// enum. ToText also relies on each name being a null-terminated literal.
constexpr std::array<std::string_view, 4> kKindNames = {"Unspecified", "Utc", "Local",
                                                        "LocalAmbiguousDst"};

// Days since 0001-01-01 of a proleptic Gregorian date (after H. Hinnant's days_from_civil).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count as the end of the previous year, which puts the leap day last:
  // 2024-02-29 is worked out in year 2023.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Days since 1 March: 0 for 1 March, 306 for 1 January. The -3 wraps as unsigned, and the sum
  // wraps back to the right month.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int64_t daysSince1970 = era * 146097 + static_cast<int64_t>(doe) - 719468;
  // Moves the origin from 1970 to 0001-01-01, so 1970-01-01 gives 719162, which is kUnixEpochTicks
  // / kTicksPerDay.
  return daysSince1970 + 719162;
}

struct Civil {
  int64_t year;
  unsigned month;
  unsigned day;
};

Civil CivilFromDays(int64_t daysSince0001) {
  // Shifts the origin back to 1 March of year 0, so day 0 becomes 306.
  const int64_t z = daysSince0001 - 719162 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365. The last term matters on the final day of a
  // 400-year era: 146096 gives year 399, not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

bool IsLeap(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table; FromCivil tests it before calling.
int DaysInMonth(int year, int month) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[static_cast<size_t>(month - 1)];
}

// The whole text must be a number, so "1a" fails. A minus sign gets through here, and FromCivil
// turns negative values away.
bool ParseInt(std::string_view text, int64_t& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<DateTime> DateTime::FromRaw(uint64_t raw) {
  // The low 62 bits are the ticks. The two bits above them have four values, and each is a Kind,
  // so the cast needs no check.
  const auto ticks = static_cast<int64_t>(raw & ((uint64_t{1} << 62) - 1));
  if (ticks > kMaxTicks) return std::nullopt;
  return DateTime(ticks, static_cast<Kind>(raw >> 62));
}

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute,
                                            int second, int64_t subSecondTicks, Kind kind) {
  // The month is tested before DaysInMonth uses it. A leap second such as 23:59:60 is refused.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59 || subSecondTicks < 0 || subSecondTicks >= kTicksPerSecond) {
    return std::nullopt;
  }
  const int64_t days =
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  const int64_t seconds = (int64_t{hour} * 60 + minute) * 60 + second;
  // With the fields checked, the sum cannot exceed kMaxTicks, far below what 64 bits hold.
  return DateTime(days * kTicksPerDay + seconds * kTicksPerSecond + subSecondTicks, kind);
}

std::string DateTime::ToText() const {
  const Civil civil = CivilFromDays(ticks_ / kTicksPerDay);
  const int64_t inDay = ticks_ % kTicksPerDay;
  const int64_t seconds = inDay / kTicksPerSecond;
  char buffer[64];
  // The fraction is padded to seven digits, one per tick place: 5 ticks print as .0000005 and read
  // back as 5.
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d.%07lld %s",
                static_cast<int>(civil.year), civil.month, civil.day,
                static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                static_cast<int>(seconds % 60), static_cast<long long>(inDay % kTicksPerSecond),
                kKindNames[static_cast<size_t>(kind_)].data());
  return buffer;
}

std::optional<DateTime> DateTime::FromText(std::string_view text) {
  // YYYY-MM-DDThh:mm:ss.fffffff Kind
  if (text.size() < 29 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':' || text[19] != '.' || text[27] != ' ') {
    return std::nullopt;
  }
  int64_t year, month, day, hour, minute, second, fraction;
  if (!ParseInt(text.substr(0, 4), year) || !ParseInt(text.substr(5, 2), month) ||
      !ParseInt(text.substr(8, 2), day) || !ParseInt(text.substr(11, 2), hour) ||
      !ParseInt(text.substr(14, 2), minute) || !ParseInt(text.substr(17, 2), second) ||
      !ParseInt(text.substr(20, 7), fraction)) {
    return std::nullopt;
  }
  // Everything after the space must equal a kind name, case included, so trailing text is refused.
  const std::string_view kindName = text.substr(28);
  for (size_t k = 0; k < kKindNames.size(); ++k) {
    if (kindName == kKindNames[k]) {
      return FromCivil(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day),
                       static_cast<int>(hour), static_cast<int>(minute), static_cast<int>(second),
                       fraction, static_cast<Kind>(k));
    }
  }
  return std::nullopt;
}

}  // namespace engine
