/*
 * Types cheat lines into the console through queued key events and checks what they do to money,
 * experience and the menus. Submit opens the console if it is closed, types the line and presses
 * enter, after which the field is empty and still open. Gains are measured as differences, since
 * the cases of one test run on in the same game.
 */
#include "game/progression/cheats_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/ui/input_field.h"
#include "game/content/float_container.h"
#include "game/core/experience_component.h"
#include "game/core/game_controller.h"
#include "game/core/money_component.h"
#include "game/presentation/menus/gui_panel.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

using engine::InputEvent;

// The console as the developer types in it: the back-quote key, the keys of a line, enter.
class CheatsTest : public testing_support::GameSceneFixture {
 protected:
  game::CheatsController& Cheats() { return Controller<game::CheatsController>(); }
  uint64_t Money() { return Component<game::MoneyComponent>("GameComponents").GetMoney(); }
  game::ExperienceComponent& Experience() {
    return Component<game::ExperienceComponent>("GameComponents");
  }
  // Turns each character into a key name: letters become their upper-case form, digits stay as
  // they are, and space and minus have names of their own. "xp -5" thus presses X, P, Space,
  // Minus, 5.
  void Type(const std::string& line) {
    for (char c : line) {
      // The cast to unsigned char is required, as toupper is undefined for negative char values.
      std::string key(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
      const bool shift = std::isupper(static_cast<unsigned char>(c));
      if (c == ' ') key = "Space";
      if (c == '-') key = "Minus";
      // Shift goes down before the letter and comes up after it, so the letter arrives as a
      // capital.
      if (shift) engine.input().Queue(InputEvent::Button(kKeyboard, "LeftShift", true));
      Key(key);
      if (shift) engine.input().Queue(InputEvent::Button(kKeyboard, "LeftShift", false));
    }
  }
  // Opens the console if needed and submits one line; the console stays open.
  void Submit(const std::string& line) {
    // The same key also closes the console, so it may be pressed only while the console is shut.
    if (!Cheats().IsCheating()) Key("Backquote");
    Type(line);
    Key("Enter");
  }
};

// A gain of 0 means that the line is not taken as a command.
struct MoneyCase {
  const char* line;
  uint64_t gain;
};

TEST_F(CheatsTest, MoneyTakesItsNumberOrAThousand) {
  // A number that is negative, zero or unreadable falls back to 1000, while "Money 5" gives
  // nothing because commands are case-sensitive.
  const MoneyCase cases[] = {{"money", 1000},      {"money 250", 250}, {"money -5", 1000},
                             {"money lots", 1000}, {"Money 5", 0},     {"coins 5", 0},
                             {"money 0", 1000}};
  for (const MoneyCase& c : cases) {
    const uint64_t before = Money();
    Submit(c.line);
    EXPECT_EQ(Money() - before, c.gain) << c.line;
    EXPECT_EQ(Cheats().cheatsInput->GetText(), "") << "the field is cleared after " << c.line;
    EXPECT_TRUE(Cheats().IsActive()) << "and stays open";
  }
}

TEST_F(CheatsTest, ExperienceGoesThroughTheMultiplierAndLevelUpFillsTheLevel) {
  // 10 points times 1.5 give the 15 checked below.
  Controller<game::GameController>().xpMultiplier->value = 1.5f;
  Submit("xp 10");
  EXPECT_FLOAT_EQ(Experience().Experience(), 15);
  const int level = Experience().GetLevel();
  Submit("levelup");
  EXPECT_GE(Experience().GetLevel(), level + 1) << "with 1.5 it overshoots into the next";
  // Back to 1, so that the default of 1000 for a bare "xp" arrives unscaled.
  Controller<game::GameController>().xpMultiplier->value = 1;
  const float before = Experience().Experience();
  Submit("xp");
  EXPECT_FLOAT_EQ(Experience().Experience(), before + 1000);
}

TEST_F(CheatsTest, TheKeyOpensAndClosesAndTypingIsNoMenuKey) {
  EXPECT_FALSE(engine.scene().Find("CheatsInput")->ActiveSelf());
  Key("Backquote");
  EXPECT_TRUE(Cheats().IsActive());
  Type("mo");
  EXPECT_EQ(Cheats().cheatsInput->GetText(), "mo");
  Key("Backspace");
  EXPECT_EQ(Cheats().cheatsInput->GetText(), "m");
  // Tab opens the statistics only while nobody types.
  Key("Tab");
  EXPECT_FALSE(Component<game::GUIPanel>("StatsMenu").show);
  // The menu key closes the console, and only that.
  Key("Escape");
  EXPECT_FALSE(Cheats().IsCheating());
  EXPECT_FALSE(Component<game::GUIPanel>("InGameMenu").show);
  Key("Backquote");
  // This also shows that the back-quote which opened the console is not typed into it.
  EXPECT_EQ(Cheats().cheatsInput->GetText(), "") << "closing cleared the line";
  Key("Backquote");
  EXPECT_FALSE(engine.scene().Find("CheatsInput")->ActiveSelf());
  // With the console shut, the key that was held back above opens the statistics again.
  Key("Tab");
  EXPECT_TRUE(Component<game::GUIPanel>("StatsMenu").show);
}

}  // namespace
