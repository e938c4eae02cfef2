/*
 * Turns script text into a list of checked commands and gives up at the first bad line. Parse
 * splits each line into words and hands them to ParseLine, which finds the command's form in two
 * tables, compares the word count with the form's argument text, then converts and bounds the
 * values. Name reads the same tables, so a command is spelled in one place for parsing and for
 * messages. Names of tools, tasks and the like pass through unchecked.
 */
#include "app/script_parser.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/shortened.h"

namespace app {

namespace {

using Kind = ScriptCommand::Kind;

// The argument text does double duty: it is printed in messages, and ArgumentCount counts its
// words, so they must stand exactly one space apart.
struct CommandForm {
  const char* name;
  Kind kind;
  const char* arguments;  // what the command takes, for messages
};

constexpr CommandForm kCommandForms[] = {
    {"new", Kind::New, ""},         {"load", Kind::Load, "N"},     {"tool", Kind::Tool, "NAME"},
    {"seed", Kind::Seed, "ID"},     {"move", Kind::Move, "X Y"},   {"press", Kind::Press, ""},
    {"release", Kind::Release, ""}, {"click", Kind::Click, "X Y"}, {"action", Kind::Action, "NAME"},
    {"wait", Kind::Wait, "S"},      {"frames", Kind::Frames, "N"}, {"money", Kind::Money, "N"},
    {"xp", Kind::Xp, "N"},          {"save", Kind::Save, ""},      {"dump", Kind::Dump, ""},
    {"object", Kind::Object, "ID"},
};

// The progression's forms; the last word of "TEXT..." takes the rest of the line.
constexpr CommandForm kLongCommandForms[] = {
    {"claim", Kind::Claim, "ID"},
    {"upgrade", Kind::Upgrade, "PLANT STAT"},
    {"button", Kind::Button, "NAME"},
    {"console", Kind::Console, "TEXT..."},
};

bool TakesRest(const CommandForm& form) {
  return std::string_view(form.arguments).ends_with("...");
}

const CommandForm* Find(std::string_view name) {
  for (const CommandForm& form : kCommandForms) {
    if (name == form.name) return &form;
  }
  for (const CommandForm& form : kLongCommandForms) {
    if (name == form.name) return &form;
  }
  return nullptr;
}

// One more than the spaces in the text: "" gives 0, "N" gives 1, "X Y" gives 2 and "TEXT..." gives
// 1, which is then only a minimum.
size_t ArgumentCount(const CommandForm& form) {
  std::string_view arguments = form.arguments;
  if (arguments.empty()) return 0;
  size_t count = 1;
  for (char c : arguments)
    count += c == ' ';
  return count;
}

std::optional<double> Real(const std::string& word) {
  double value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // A good prefix is not enough: "5s" fails because parsing ends before the s. from_chars also
  // reads "inf" and "nan", and a nan would pass range checks written with < and >.
  if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<long long> Whole(const std::string& word) {
  long long value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // A fraction is refused, not rounded: "2.0" stops at the point. A value too big for long long
  // sets the error.
  if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// Bounds that keep a script from running for days or overflowing the game's counters.
constexpr double kMaxWaitSeconds = 86400;
constexpr long long kMaxFrames = 10'000'000;
constexpr long long kMaxMoney = 2'147'483'647;
constexpr double kMaxXp = 1e9;

}  // namespace

const char* ScriptParser::Name(Kind kind) {
  for (const CommandForm& form : kCommandForms) {
    if (form.kind == kind) return form.name;
  }
  for (const CommandForm& form : kLongCommandForms) {
    if (form.kind == kind) return form.name;
  }
  return "";
}

ScriptParser::Result ScriptParser::Parse(std::string_view text) {
  Result result;
  std::istringstream lines{std::string(text)};
  std::string raw;
  int line = 0;
  while (std::getline(lines, raw)) {
    // Blank and comment lines count too, so the number matches the line in the script.
    ++line;
    // The cut comes before the split into words, so a # inside console text ends the line there as
    // well.
    if (const size_t hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream in(raw);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
      words.push_back(word);
    if (words.empty()) continue;
    std::string error;
    auto command = ParseLine(words, line, error);
    if (!command) {
      // Drops the good commands before the bad line, so that a caller is not handed half a script.
      result.commands.clear();
      result.error = "line " + std::to_string(line) + ": " + error;
      return result;
    }
    result.commands.push_back(std::move(*command));
  }
  return result;
}

std::optional<ScriptCommand> ScriptParser::ParseLine(const std::vector<std::string>& words,
                                                     int line, std::string& error) {
  const CommandForm* form = Find(words[0]);
  if (!form) {
    error = "unknown command \"" + engine::Shortened(words[0]) + "\"";
    return std::nullopt;
  }
  const size_t expected = ArgumentCount(*form);
  // words[0] is the command itself, hence the minus one. "console a b" has 2 against a minimum of
  // 1 and passes; "move 5" has 1 against 2 and fails.
  const bool countFits =
      TakesRest(*form) ? words.size() - 1 >= expected : words.size() - 1 == expected;
  if (!countFits) {
    error = std::string(form->name) +
            (expected == 0 ? " takes no arguments" : std::string(" takes ") + form->arguments);
    return std::nullopt;
  }
  ScriptCommand command;
  command.kind = form->kind;
  command.line = line;
  // Quotes words[1], so it is only for forms with at least one argument; the count check above
  // makes sure the word exists.
  const auto bad = [&](const std::string& what) {
    error = std::string(form->name) + ": " + what + ", not \"" + engine::Shortened(words[1]) + "\"";
    return std::nullopt;
  };
  switch (form->kind) {
    case Kind::Load: {
      const auto slot = Whole(words[1]);
      if (!slot || *slot < 0 || *slot > 2) return bad("the slot is 0, 1 or 2");
      command.count = *slot;
      break;
    }
    case Kind::Tool:
    case Kind::Seed:
    case Kind::Object:
    case Kind::Action:
    case Kind::Claim:
    case Kind::Button:
      command.text = words[1];
      break;
    case Kind::Upgrade:
      command.text = words[1];
      command.stat = words[2];
      break;
    case Kind::Console:
      // Words are typed one space apart, as the script reads them.
      for (size_t i = 1; i < words.size(); ++i)
        command.text += (i > 1 ? " " : "") + words[i];
      break;
    case Kind::Move:
    case Kind::Click: {
      const auto x = Real(words[1]);
      const auto y = Real(words[2]);
      if (!x || !y) {
        error = std::string(form->name) + ": X and Y are numbers, not \"" +
                engine::Shortened(words[1] + " " + words[2]) + "\"";
        return std::nullopt;
      }
      command.x = *x;
      command.y = *y;
      break;
    }
    case Kind::Wait:
    case Kind::Xp: {
      const double most = form->kind == Kind::Wait ? kMaxWaitSeconds : kMaxXp;
      const auto value = Real(words[1]);
      if (!value || *value < 0 || *value > most)
        return bad("expected a number from 0 to " + std::to_string(static_cast<long long>(most)));
      command.x = *value;
      break;
    }
    case Kind::Frames:
    case Kind::Money: {
      const long long most = form->kind == Kind::Frames ? kMaxFrames : kMaxMoney;
      const auto value = Whole(words[1]);
      if (!value || *value < 0 || *value > most)
        return bad("expected a whole number from 0 to " + std::to_string(most));
      command.count = *value;
      break;
    }
    // New, Press, Release, Save and Dump need only their kind and line. A new Kind that takes
    // arguments needs its own case, or its words are dropped here without a message.
    default:
      break;
  }
  return command;
}

}  // namespace app
