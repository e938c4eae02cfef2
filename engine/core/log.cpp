/*
 * Stores each message without its level, then hands it to the sink if one is set; Contains
 * searches what is still kept.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {

void Log::Write(LogLevel level, std::string_view message) {
  // At 1000 lines the oldest 500 go together, so the rest shift down once per 500 writes.
  if (lines_.size() >= kKeptLines) lines_.erase(lines_.begin(), lines_.begin() + kKeptLines / 2);
  lines_.emplace_back(message);
  if (sink_) sink_(level, message);
}

Log::Sink Log::StderrSink(LogLevel minimum) {
  return [minimum](LogLevel level, std::string_view message) {
    if (level < minimum) return;
    const char* prefix = level == LogLevel::Error     ? "error: "
                         : level == LogLevel::Warning ? "warning: "
                                                      : "";
    // A view may lack a terminating null, so its length bounds the print.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
  };
}

bool Log::Contains(std::string_view fragment) const {
  for (const auto& line : lines_) {
    if (line.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine
