#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The diagnostic log. The game's messages arrive here verbatim; a sink decides where they go
// (stderr in the game, a list in tests). Keeps the recent lines so tests can read them back.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  void Info(std::string_view message) { Write(LogLevel::Info, message); }
  void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  void Error(std::string_view message) { Write(LogLevel::Error, message); }
  void Write(LogLevel level, std::string_view message);

  void SetSink(Sink sink) { sink_ = std::move(sink); }
  // Writes to standard error with a level prefix, from `minimum` up.
  static Sink StderrSink(LogLevel minimum = LogLevel::Info);

  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  static constexpr size_t kKeptLines = 1000;
  Sink sink_;
  std::vector<std::string> lines_;
};

}  // namespace engine
