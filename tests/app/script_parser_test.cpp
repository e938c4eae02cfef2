/*
 * Feeds script text straight to the parser and checks the commands or the error that comes back,
 * with no game running. A result converts to true when the whole text was read; otherwise it holds
 * a message that names the line, and no commands. The tests cover the session commands, malformed
 * lines, the progression commands and a script with nothing to do.
 */
#include "app/script_parser.h"

#include <gtest/gtest.h>

namespace {

using app::ScriptCommand;
using app::ScriptParser;
using Kind = ScriptCommand::Kind;

TEST(ScriptParserTest, ReadsEveryCommandWithItsLineAndSkipsCommentsAndBlankLines) {
  const auto result = ScriptParser::Parse(
      "# a first session\n"
      "new\n"
      "\n"
      "tool Shovel   # the planting tool\n"
      "seed carrot\n"
      "move -1.5 2\n"
      "press\n"
      "release\n"
      "click 0.25 -0.25\n"
      "action NextTool\n"
      "wait 1.5\n"
      "frames 3\n"
      "money 1000\n"
      "xp 12.5\n"
      "load 2\n"
      "save\n"
      "dump\n");
  ASSERT_TRUE(result) << result.error;
  // The text has 17 lines; the comment and the blank line give no command, which leaves 15.
  ASSERT_EQ(result.commands.size(), 15u);
  const auto& c = result.commands;
  EXPECT_EQ(c[0].kind, Kind::New);
  EXPECT_EQ(c[0].line, 2);
  EXPECT_EQ(c[1].kind, Kind::Tool);
  // The trailing comment and the spaces before it are not part of the name.
  EXPECT_EQ(c[1].text, "Shovel");
  EXPECT_EQ(c[1].line, 4);
  EXPECT_EQ(c[2].text, "carrot");
  EXPECT_DOUBLE_EQ(c[3].x, -1.5);
  EXPECT_DOUBLE_EQ(c[3].y, 2);
  EXPECT_EQ(c[6].kind, Kind::Click);
  EXPECT_DOUBLE_EQ(c[6].y, -0.25);
  EXPECT_EQ(c[7].text, "NextTool");
  // Commands share their fields: a duration or an amount of experience lies in x, as the first
  // coordinate of a move does, while whole numbers lie in count.
  EXPECT_DOUBLE_EQ(c[8].x, 1.5);
  EXPECT_EQ(c[9].count, 3);
  EXPECT_EQ(c[10].count, 1000);
  EXPECT_DOUBLE_EQ(c[11].x, 12.5);
  EXPECT_EQ(c[12].count, 2);
  EXPECT_EQ(c[14].kind, Kind::Dump);
  EXPECT_EQ(c[14].line, 17);
}

TEST(ScriptParserTest, BadLinesNameTheirLine) {
  struct Case {
    const char* script;
    const char* error;
  };
  // Covers unknown words, wrong argument counts, text where a number belongs and values out of
  // range. 99999999999 is well formed but larger than an int can hold, and "nan" needs refusing in
  // its own right because every ordered comparison with it is false, so a plain range check would
  // let it through.
  const Case cases[] = {
      {"new\njump\n", "line 2: unknown command \"jump\""},
      {"load 3\n", "line 1: load: the slot is 0, 1 or 2, not \"3\""},
      {"load one\n", "line 1: load: the slot is 0, 1 or 2, not \"one\""},
      {"move 1\n", "line 1: move takes X Y"},
      {"click 1 y\n", "line 1: click: X and Y are numbers, not \"1 y\""},
      {"save now\n", "line 1: save takes no arguments"},
      {"\n\nwait -1\n", "line 3: wait: expected a number from 0 to 86400, not \"-1\""},
      {"frames 2.5\n", "line 1: frames: expected a whole number from 0 to 10000000, not \"2.5\""},
      {"money 99999999999\n",
       "line 1: money: expected a whole number from 0 to 2147483647, not \"99999999999\""},
      {"xp nan\n", "line 1: xp: expected a number from 0 to 1000000000, not \"nan\""},
      {"tool\n", "line 1: tool takes NAME"},
  };
  for (const Case& c : cases) {
    const auto result = ScriptParser::Parse(c.script);
    EXPECT_FALSE(result) << c.script;
    EXPECT_EQ(result.error, c.error) << c.script;
    // One bad line rejects the whole script: the "new" ahead of "jump" is not returned either.
    EXPECT_TRUE(result.commands.empty());
  }
}

TEST(ScriptParserTest, ReadsTheProgressionCommands) {
  const auto result = ScriptParser::Parse(
      "claim plant_carrots\n"
      "upgrade tomato GrowTime\n"
      "console money   250\n"
      "button TasksButton\n");
  ASSERT_TRUE(result) << result.error;
  ASSERT_EQ(result.commands.size(), 4u);
  const auto& c = result.commands;
  EXPECT_EQ(c[0].kind, Kind::Claim);
  EXPECT_EQ(c[0].text, "plant_carrots");
  EXPECT_EQ(c[1].kind, Kind::Upgrade);
  EXPECT_EQ(c[1].text, "tomato");
  // The second argument of an upgrade has a field of its own, apart from the plant in text.
  EXPECT_EQ(c[1].stat, "GrowTime");
  EXPECT_EQ(c[2].kind, Kind::Console);
  EXPECT_EQ(c[2].text, "money 250") << "the rest of the line, a space between words";
  EXPECT_EQ(c[3].kind, Kind::Button);
  EXPECT_EQ(c[3].text, "TasksButton");
  // Each of these has too few or too many arguments, such as two names for one button.
  for (const char* bad : {"console\n", "upgrade tomato\n", "claim\n", "button A B\n"})
    EXPECT_FALSE(ScriptParser::Parse(bad)) << bad;
  EXPECT_EQ(ScriptParser::Parse("console\n").error, "line 1: console takes TEXT...");
}

// Success and an empty command list go together here, so callers cannot take an empty list as a
// sign of failure.
TEST(ScriptParserTest, AnEmptyScriptIsNoError) {
  const auto result = ScriptParser::Parse("# nothing\n\n   \n");
  EXPECT_TRUE(result);
  EXPECT_TRUE(result.commands.empty());
}

}  // namespace
