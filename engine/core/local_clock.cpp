/*
 * Shifts the system clock's UTC time by the zone's offset at that moment to get local ticks.
 */
#include "engine/core/local_clock.h"

#include <chrono>
#include <ctime>

namespace engine {

DateTime LocalClock::SystemNow() {
  const auto now = std::chrono::system_clock::now();
  const auto sinceEpoch =
      std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(sinceEpoch / 1'000'000'000);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The offset counts seconds east of UTC, 7200 for UTC+2; a remainder of 123456789 ns adds
  // 1234567 ticks.
  const int64_t ticks =
      DateTime::kUnixEpochTicks +
      (static_cast<int64_t>(seconds) + local.tm_gmtoff) * DateTime::kTicksPerSecond +
      (sinceEpoch % 1'000'000'000) / 100;
  return DateTime(ticks, DateTime::Kind::Local);
}

}  // namespace engine
