#pragma once

#include <functional>

#include "engine/core/date_time.h"

namespace engine {

// The local wall clock, for save dates and play time. Tests replace its source to move time
// by hand.
class LocalClock {
 public:
  using Source = std::function<DateTime()>;

  DateTime Now() const { return source_ ? source_() : SystemNow(); }
  void SetSource(Source source) { source_ = std::move(source); }

  // The machine's local time, kind Local.
  static DateTime SystemNow();

 private:
  Source source_;
};

}  // namespace engine
