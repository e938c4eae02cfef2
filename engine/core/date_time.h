#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A calendar time as the save files store it: 100 ns ticks since 0001-01-01 00:00 and a kind
// telling whether the time is local, UTC or unspecified. The raw form packs the kind into the
// top two bits, which is how the files carry it.
class DateTime {
 public:
  enum class Kind : uint8_t { Unspecified = 0, Utc = 1, Local = 2, LocalAmbiguousDst = 3 };

  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  constexpr DateTime(int64_t ticks, Kind kind) : ticks_(ticks), kind_(kind) {}

  // Null when the raw value holds more ticks than the calendar has.
  static std::optional<DateTime> FromRaw(uint64_t raw);
  // Null for a date outside 0001-01-01 .. 9999-12-31 or a field out of range.
  static std::optional<DateTime> FromCivil(int year, int month, int day, int hour, int minute,
                                           int second, int64_t subSecondTicks, Kind kind);

  int64_t Ticks() const { return ticks_; }
  Kind GetKind() const { return kind_; }
  uint64_t Raw() const {
    return static_cast<uint64_t>(ticks_) | (uint64_t{static_cast<uint8_t>(kind_)} << 62);
  }

  // "2024-01-02T03:04:05.1234567 Local": exact to the tick, kind included.
  std::string ToText() const;
  static std::optional<DateTime> FromText(std::string_view text);

  friend bool operator==(DateTime a, DateTime b) = default;

 private:
  int64_t ticks_ = 0;
  Kind kind_ = Kind::Unspecified;
};

}  // namespace engine
