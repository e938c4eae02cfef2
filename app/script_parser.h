#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// One line of a script: what to do and its arguments, checked for shape, and the line it came
// from (for messages).
struct ScriptCommand {
  enum class Kind {
    New,
    Load,
    Tool,
    Seed,
    Object,
    Move,
    Press,
    Release,
    Click,
    Action,
    Wait,
    Frames,
    Money,
    Xp,
    Save,
    Dump,
    Claim,
    Upgrade,
    Console,
    Button
  };

  Kind kind = Kind::Dump;
  int line = 0;
  std::string text;  // tool, seed, object, action, task, plant or button name; the console's line
  std::string stat;  // the statistic of upgrade
  double x = 0;      // move, click; the seconds of wait; the experience of xp
  double y = 0;
  long long count = 0;  // slot of load, frames, money
};

// Reads a script: one command a line, '#' starts a comment, blank lines are skipped.
class ScriptParser {
 public:
  struct Result {
    std::vector<ScriptCommand> commands;
    // "line N: what is wrong", empty when the whole script is good.
    std::string error;
    explicit operator bool() const { return error.empty(); }
  };

  static Result Parse(std::string_view text);
  // The command's name as scripts write it.
  static const char* Name(ScriptCommand::Kind kind);

 private:
  static std::optional<ScriptCommand> ParseLine(const std::vector<std::string>& words, int line,
                                                std::string& error);
};

}  // namespace app
