/*
 * Follows the game clock through day parts, days and seasons, and through what depends on them:
 * the day panel, the save, the sunlight and objects shown per season. Tests jump by writing
 * currentTime or calling SetDay instead of waiting out a day of 600 seconds. SetDay reports a new
 * season at once, whereas day parts, the day's end and the light need frames to follow. Record
 * must be called before the steps whose events a test wants to see.
 */
#include "game/progression/day_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/global_light.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/hud/day_time_panel.h"
#include "game/progression/enable_per_season.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

using game::DayPart;
using game::Season;

class DayControllerTest : public testing_support::GameSceneFixture {
 protected:
  game::DayController& Day() { return Controller<game::DayController>(); }
  // Events raised before this call are not in the lists, which lets a test leave out what the
  // fixture's own first frame caused.
  void Record() {
    subscriptions.push_back(
        Day().onDayPartChange.Subscribe([this](DayPart part) { parts.push_back(part); }));
    subscriptions.push_back(
        Day().OnNewSeason.Subscribe([this](Season season) { seasons.push_back(season); }));
    subscriptions.push_back(Day().OnNewDay.Subscribe([this](int day) { days.push_back(day); }));
  }
  std::vector<DayPart> parts;
  std::vector<Season> seasons;
  std::vector<int> days;
  // Declared last and so destroyed first: the subscriptions end before the lists that their
  // callbacks write to.
  std::vector<engine::Subscription> subscriptions;
};

TEST_F(DayControllerTest, ANewGameStartsInSpringAtMiddayAfterCatchingUpTheDayParts) {
  // The fixture ran the first frame: Night -> Morning.
  Record();
  Frames(1);
  // The day part advances one step per frame, so this single frame yields Day and nothing else.
  EXPECT_EQ(parts, (std::vector<DayPart>{DayPart::Day}));
  EXPECT_EQ(Day().currentSeason, Season::Spring);
  EXPECT_EQ(Day().dayNumber, 1);
}

TEST_F(DayControllerTest, ADayLastsTenMinutesAndKeepsTheOvershoot) {
  Record();
  Day().currentTime = 599.99f;
  Frames(1);
  EXPECT_EQ(Day().dayNumber, 2);
  // One frame is a sixtieth of a second: 599.99 + 0.0167 - 600 leaves about 0.0067, which is
  // carried into the new day.
  EXPECT_NEAR(Day().currentTime, 599.99f + kFrame - 600, 1e-3f);
  EXPECT_EQ(days, (std::vector<int>{2}));
  EXPECT_EQ(Component<game::DayTimePanel>("DayTimePanel").Day(), 2);
}

TEST_F(DayControllerTest, SeasonsTurnEverySixDays) {
  Record();
  struct Case {
    int day;
    bool event;
    Season season;
  };
  // The season is the day divided by six, wrapping after four: 11 / 6 gives 1, Summer, and 24 / 6
  // gives 4, Spring again. An event comes only when the season differs from the one before.
  for (const Case& c : {Case{6, true, Season::Summer}, Case{7, false, Season::Summer},
                        Case{11, false, Season::Summer}, Case{12, true, Season::Fall},
                        Case{18, true, Season::Winter}, Case{24, true, Season::Spring}}) {
    // Cleared so that the count holds this case's event alone.
    seasons.clear();
    Day().SetDay(c.day);
    EXPECT_EQ(seasons.size(), c.event ? 1u : 0u) << c.day;
    EXPECT_EQ(Day().currentSeason, c.season) << c.day;
  }
}

TEST_F(DayControllerTest, ASavedEveningOfDayThirteenLoadsAsFallAndCatchesUp) {
  // 13 / 6 gives 2, which is Fall.
  Day().SetDay(13);
  Day().currentTime = 470;
  game::SaveLoadController::instance->Save();
  EXPECT_FLOAT_EQ(game::SaveLoadController::instance->saveData->gameTime, 470);
  EXPECT_EQ(game::SaveLoadController::instance->saveData->gameDay, 13);
  engine.LoadScene("Game");
  // Subscribe before the first frame of the new scene.
  engine.Step(0);
  Record();
  Frames(2);
  EXPECT_EQ(Day().dayNumber, 13);
  EXPECT_EQ(Day().currentSeason, Season::Fall);
  // Morning went by in the step of zero length before Record, so the two frames bring Day and then
  // Evening.
  EXPECT_EQ(parts, (std::vector<DayPart>{DayPart::Day, DayPart::Evening}));
}

TEST_F(DayControllerTest, ThePauseStopsTheClock) {
  Frames(2);
  const float before = Day().currentTime;
  engine.time().timeScale = 0;
  Frames(120);
  EXPECT_FLOAT_EQ(Day().currentTime, before);
  engine.time().timeScale = 1;
  Frames(60);
  // Sixty frames make one second of play, with nothing added for the paused ones.
  EXPECT_NEAR(Day().currentTime, before + 1, 1e-3f);
}

TEST_F(DayControllerTest, TheLightFollowsTheSeasonsColoursThroughTheDay) {
  auto& sun = Component<engine::GlobalLight>("Sun");
  Day().currentTime = 0;
  // Gives the light time to take up the new clock value; the expected colour is then worked out
  // from the time as it stands after these frames.
  Frames(7);
  const engine::Color night = sun.color;
  EXPECT_EQ(night, Day().springSunColors.Evaluate(Day().currentTime / 600));
  Day().currentTime = 330;
  Frames(7);
  EXPECT_GT(sun.color.b + sun.color.g, night.b + night.g - 1) << "a colour of the day";
  EXPECT_EQ(sun.color, Day().springSunColors.Evaluate(Day().currentTime / 600));
  // Day 18 begins winter, so the light must change to that season's colours.
  Day().SetDay(18);
  Frames(7);
  EXPECT_EQ(sun.color, Day().winterSunColors.Evaluate(Day().currentTime / 600));
}

TEST_F(DayControllerTest, ThingsShownPerSeasonComeAndGoWithTheSeasons) {
  engine::GameObject& snowless = engine.scene().CreateObject("Blossom");
  auto& perSeason = snowless.AddComponent<game::EnablePerSeason>();
  perSeason.winterEnable = false;
  Day().SetDay(18);
  EXPECT_FALSE(snowless.ActiveSelf());
  // The object is inactive by now, yet the change to spring must still reach it to bring it back.
  Day().SetDay(24);
  EXPECT_TRUE(snowless.ActiveSelf());
}

}  // namespace
