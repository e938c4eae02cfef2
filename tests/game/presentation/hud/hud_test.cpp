/*
 * Tests the small readouts of the heads-up display: number formatting, clock, day and season,
 * money, fertiliser count, frame rate and platform notices. The fixtures build just the elements a
 * readout needs in code, then call its methods directly and read back the text, colour or
 * position. Readouts that work in beats or fade are checked by running a set number of frames.
 * Language tables are filled in by the fixture, so the expected words do not depend on game
 * content.
 */
#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/content/data_controller.h"
#include "game/items/inventory_controller.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/hud/day_time_panel.h"
#include "game/presentation/hud/fps_counter.h"
#include "game/presentation/hud/money_label.h"
#include "game/presentation/labels/pick_up_labels_controller.h"
#include "game/presentation/hud/poop_label.h"
#include "game/presentation/hud/screen_notice.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/menus/ui_format.h"
#include "tests/game/support/test_content.h"
#include "game/presentation/ui_fixture.h"

namespace game {
namespace {

TEST(UiFormatTest, FillsNumberedPlacesAndLeavesTheRestAsWritten) {
  struct Case {
    const char* format;
    std::vector<std::string> args;
    const char* expected;
  };
  // A place is replaced only when it is a closed number with an argument behind it. {1} with a
  // single argument, {x} and an unclosed {0 all stay as written.
  const Case cases[] = {
      {"Day {0}", {"3"}, "Day 3"},
      {"{1} of {0}", {"a", "b"}, "b of a"},
      {"Slot {0} {0}", {"2"}, "Slot 2 2"},
      {"Missing {1}", {"x"}, "Missing {1}"},
      {"Brace { and {x}", {"x"}, "Brace { and {x}"},
      {"Open {0", {"x"}, "Open {0"},
      {"", {"x"}, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UiFormat::Format(c.format, c.args), c.expected) << c.format;
}

class DayTimePanelTest : public testing::UiFixture {
 protected:
  DayTimePanelTest() {
    engine.strings().SetTable("en",
                              {{"day", "Day {0}"}, {"spring", "Spring"}, {"summer", "Summer"}});
    // There is no summer here on purpose, so that the season test can see the fallback to English.
    engine.strings().SetTable("de", {{"day", "Tag {0}"}, {"spring", "Frühling"}});
    engine::Scene::BuildBatch batch(engine.scene());
    engine::GameObject& root = Element("DayTimePanel", {0, 0}, {300, 100});
    for (const char* name : {"ClockLabel", "DayLabel"}) {
      engine::GameObject& label = Element(name, {0, 0}, {100, 30}, &root);
      label.AddComponent<engine::Text>();
      label.AddComponent<TextWobbleEffect>();
    }
    engine::GameObject& season = Element("SeasonImage", {0, 40}, {60, 60}, &root);
    season.AddComponent<engine::Image>();
    engine::GameObject& seasonText = Element("Label", {0, 0}, {60, 20}, &season);
    seasonText.AddComponent<engine::Text>();
    seasonText.AddComponent<TextWobbleEffect>();
    // The fixture sets none of the panel's label or image fields; the panel fills them from the
    // children built above.
    panel = &root.AddComponent<DayTimePanel>();
  }
  std::string Clock() const { return panel->clockLabel->Text(); }

  DayTimePanel* panel = nullptr;
};

TEST_F(DayTimePanelTest, TheClockRoundsMinutesHalfToEven) {
  struct Case {
    float timePerDay;
    float time;
    const char* expected;
  };
  // With 1440 units to a day one unit is a minute. 90.5 leaves 30.5 minutes, which rounds to the
  // even 30, while 91.5 leaves 31.5 and rounds to 32. With 720 units, 360 is half a day. Time past
  // the end of the day is not wrapped, so 1500 reads 25:00.
  const Case cases[] = {
      {1440, 0, "00:00"},     {1440, 90.5f, "01:30"}, {1440, 91.5f, "01:32"},
      {1440, 59.4f, "00:59"}, {720, 360, "12:00"},    {1440, 1500, "25:00"},
  };
  for (const auto& c : cases) {
    panel->Init(c.timePerDay);
    panel->SetTime(c.time);
    EXPECT_EQ(Clock(), c.expected) << c.time << " of " << c.timePerDay;
  }
}

TEST_F(DayTimePanelTest, DayTextFollowsTheLanguage) {
  Frame();
  panel->SetDay(4);
  EXPECT_EQ(panel->dayLabel->Text(), "Day 4");
  engine.strings().SetLanguage("de");
  // The text changes with the language alone, without another SetDay.
  EXPECT_EQ(panel->dayLabel->Text(), "Tag 4");
}

TEST_F(DayTimePanelTest, SeasonsSetPictureAndNameButOnlyFlagsSetThePicture) {
  Frame();
  panel->SetSeason(Season::Summer);
  EXPECT_EQ(panel->seasonImage->sprite, "summer");
  EXPECT_EQ(panel->seasonLabel->Text(), "Summer");
  // Two flags together match no single picture, so the summer one stays. The joined name has no
  // entry in the tables and shows as it stands, in lower case.
  panel->SetSeason(Season::Spring | Season::Fall);
  EXPECT_EQ(panel->seasonImage->sprite, "summer");
  EXPECT_EQ(panel->seasonLabel->Text(), "spring, fall");
  // A season the current table lacks is shown from the fallback language.
  engine.strings().SetLanguage("de");
  panel->SetSeason(Season::Summer);
  EXPECT_EQ(panel->seasonLabel->Text(), "Summer");
  panel->SetSeason(Season::Spring);
  EXPECT_EQ(panel->seasonLabel->Text(), "Frühling");
}

class MoneyLabelTest : public testing::UiFixture {
 protected:
  MoneyLabelTest() {
    engine::Scene::BuildBatch batch(engine.scene());
    engine::GameObject& root = Element("MoneyLabel", {20, 20}, {200, 50});
    engine::GameObject& shadow = Element("Shadow", {2, 2}, {200, 50}, &root);
    auto& shadowText = shadow.AddComponent<engine::Text>();
    engine::GameObject& shown = Element("Amount", {0, 0}, {200, 50}, &root);
    shown.AddComponent<engine::Text>();
    auto& shownEffect = shown.AddComponent<TextWobbleEffect>();
    engine::GameObject& changeObject = Element("Change", {210, 0}, {80, 30}, &root);
    auto& changeText = changeObject.AddComponent<engine::Text>();
    changeText.color = engine::Color::Rgb(255, 204, 77);
    label = &root.AddComponent<MoneyLabel>();
    // The field called parent holds the shadow's text, which must show the same sum as the amount
    // in front of it.
    label->parent = &shadowText;
    label->amount = &shownEffect;
    label->changeLabel = &changeText;
  }
  std::string Change() const { return label->changeLabel->Value(); }
  // Runs whole 3-second beats of 60 frames a second.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

  MoneyLabel* label = nullptr;
};

TEST_F(MoneyLabelTest, ChangesWithinABeatShowAsOneSignedSumAtTheNextBeat) {
  Frame();
  label->SetText(100, 0);
  EXPECT_EQ(label->amount->Text(), "100");
  EXPECT_EQ(label->parent->Value(), "100");
  // The first argument is the new total, the second the change. The changes add up to 5 + 10 - 3 =
  // +12, while the total is simply the last one given.
  label->SetText(105, 5);
  label->SetText(115, 10);
  label->SetText(112, -3);
  EXPECT_EQ(Change(), "");  // not before the beat
  // The extra tenth of a second puts each later check just after a beat: at about 3.1, 6.1 and 9.1
  // s.
  Seconds(3.1f);
  EXPECT_EQ(Change(), "+12");
  EXPECT_EQ(label->amount->Text(), "112");
  Seconds(3);
  EXPECT_EQ(Change(), "");  // a beat without change
  label->SetText(100, -12);
  Seconds(3);
  EXPECT_EQ(Change(), "-12");
}

TEST_F(MoneyLabelTest, TheFigureDriftsRightAndDownAndFadesWithinASecond) {
  Frame();
  const engine::Vec2 home = label->changeLabelRect->anchoredPosition;
  label->SetText(110, 10);
  // Stops just after the beat at 3 s, while the figure has barely begun to move.
  Seconds(3.05f);
  ASSERT_EQ(Change(), "+10");
  EXPECT_GT(label->direction.x, 0);
  EXPECT_GT(label->direction.y, 0);
  // Direction is a unit vector, so the slant of the drift does not change its speed.
  EXPECT_NEAR(label->direction.Length(), 1, 1e-4f);
  Seconds(0.5f);
  const engine::Vec2 moved = label->changeLabelRect->anchoredPosition;
  EXPECT_GT(moved.x, home.x);
  // Screen y grows downwards, so a larger y is lower.
  EXPECT_GT(moved.y, home.y);
  EXPECT_GT(label->changeLabel->color.a, 0.3f);
  EXPECT_LT(label->changeLabel->color.a, 0.7f);
  // About 1.15 s have passed since the beat, so the fade of one second is over.
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(label->changeLabel->color.a, 0);
  // The pause stops the beat and the drift.
  engine.time().timeScale = 0;
  const engine::Vec2 still = label->changeLabelRect->anchoredPosition;
  // About 4.2 s have run so far, so five more would cross the beat at 6 s if the pause did not
  // hold it.
  Seconds(5);
  EXPECT_EQ(label->changeLabelRect->anchoredPosition, still);
}

class SmallReadoutsTest : public testing::UiFixture {};

TEST_F(SmallReadoutsTest, FertiliserCountAndFrameRate) {
  PoopLabel* poop = nullptr;
  FPSCounter* fps = nullptr;
  {
    engine::Scene::BuildBatch batch(engine.scene());
    engine::GameObject& poopObject = Element("PoopLabel", {0, 0}, {80, 30});
    poopObject.AddComponent<engine::Text>();
    poopObject.AddComponent<TextWobbleEffect>();
    poop = &poopObject.AddComponent<PoopLabel>();
    engine::GameObject& fpsObject = Element("FPS", {0, 40}, {120, 60});
    fpsObject.AddComponent<engine::Text>();
    fpsObject.AddComponent<TextWobbleEffect>();
    fps = &fpsObject.AddComponent<FPSCounter>();
  }
  poop->OnPoopAmountChange(3, 1);
  EXPECT_EQ(poop->label->Text(), "3");
  // Frames of 0.02 s are a rate of 50 and frames of 0.04 s a rate of 25. The slow stretch sets the
  // low mark, which stays at 25 when the rate returns to 50.
  Frames(10, 0.02f);
  Frames(10, 0.04f);
  EXPECT_FLOAT_EQ(fps->count, 25);
  EXPECT_FLOAT_EQ(fps->lowestCount, 25);
  Frames(10, 0.02f);
  EXPECT_FLOAT_EQ(fps->count, 50);
  EXPECT_EQ(fps->text->Text(), "50 fps\n25 low");
}

// A loaded game with fertiliser in the bag: the count shows it from the first frame, whatever
// was built first, the inventory or the display.
TEST_F(SmallReadoutsTest, TheFertiliserCountShowsTheRestoredAmount) {
  PoopLabel* poop = nullptr;
  {
    engine::Scene::BuildBatch batch(engine.scene());
    engine.scene().CreateObject("DATA").AddComponent<DataController>(
        testing_support::TestContent());
    auto& saves =
        engine.scene().CreateObject("SaveLoadController").AddComponent<SaveLoadController>();
    // The save is filled before the first frame, and the label must show this 5 although no change
    // is ever reported to it by the test.
    saves.saveData->inventoryItems.push_back(std::make_shared<InventoryItemData>("poop", 5));
    engine::GameObject& controller = engine.scene().CreateObject("GameController");
    controller.AddComponent<PickUpLabelsController>();
    controller.AddComponent<InventoryController>();
    engine::GameObject& poopObject = Element("PoopLabel", {0, 0}, {80, 30});
    poopObject.AddComponent<engine::Text>();
    poopObject.AddComponent<TextWobbleEffect>();
    poop = &poopObject.AddComponent<PoopLabel>();
  }
  Frame();
  // The static pointer outlives this test's engine, so it is cleared to keep later tests from
  // reaching a destroyed component.
  SaveLoadController::instance = nullptr;
  EXPECT_EQ(poop->label->Text(), "5");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(SmallReadoutsTest, APlatformNoticeShowsForAFewSecondsOfRealTime) {
  auto& line = Element("Notice", {0, 0}, {400, 30}).AddComponent<engine::Text>();
  line.gameObject().AddComponent<ScreenNotice>();
  Frame();
  EXPECT_FALSE(line.Enabled());
  engine.platform().notice = "Screenshot: /tmp/a.png";
  // With scaled time at zero, the notice can run out only if it counts real time.
  engine.time().timeScale = 0;  // shown over a paused game too
  Frame();
  EXPECT_TRUE(line.Enabled());
  EXPECT_EQ(line.Value(), "Screenshot: /tmp/a.png");
  // The notice is taken out of the platform once shown, so it is not picked up again on the next
  // frame.
  EXPECT_TRUE(engine.platform().notice.empty());
  // Still visible after about three seconds and gone after about five, which brackets the duration
  // without fixing it.
  Frames(3, 1.0f);
  EXPECT_TRUE(line.Enabled());
  Frames(2, 1.0f);
  EXPECT_FALSE(line.Enabled());
}

}  // namespace
}  // namespace game
