/*
 * Exercises the text wobble, image wobble and button swelling effects on UI elements in a small
 * test scene. The text tests follow a label from the text it is given, through its split into
 * words and letters, to the glyph offsets written each frame and the pieces the text is cut into
 * for drawing. They also cover slow devices, which end the wobble, and localised texts, whose
 * answers may come late or change with the language. The image and button tests run frames and
 * then look at the resulting position or scale.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/performance_controller.h"
#include "game/presentation/effects/button_scale_effect.h"
#include "game/presentation/effects/image_wobble_effect.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/ui_fixture.h"

namespace game {
namespace {

class TextWobbleTest : public testing::UiFixture {
 protected:
  // The flag is set while the batch is open, so the effect has its final setting when the batch
  // closes.
  TextWobbleEffect& Wobbling(bool wobble = true) {
    engine::Scene::BuildBatch batch(engine.scene());
    engine::GameObject& object = Element("Label", {10, 10}, {400, 40});
    object.AddComponent<engine::Text>();
    auto& effect = object.AddComponent<TextWobbleEffect>();
    effect.wobble = wobble;
    return effect;
  }
  // The instance pointer is static and would otherwise outlive the test's engine and reach the
  // next test.
  void TearDown() override { PerformanceController::instance = nullptr; }
};

// In "grow  carrots" the two spaces take positions 4 and 5, so the second word starts at 6.
// Letters count without spaces: 4 + 7 = 11.
TEST_F(TextWobbleTest, WordLayoutSkipsEmptyWordsAndRecordsEveryLetter) {
  struct Case {
    const char* text;
    std::vector<std::pair<int, std::string>> words;
    size_t letters;
  };
  const Case cases[] = {
      {"grow  carrots", {{0, "grow"}, {6, "carrots"}}, 11},
      {"   ", {}, 0},
      {" a b ", {{1, "a"}, {3, "b"}}, 2},
      {"", {}, 0},
  };
  auto& effect = Wobbling();
  Frame();
  for (const auto& c : cases) {
    effect.SetLabelText(std::string(c.text));
    std::vector<std::pair<int, std::string>> words;
    for (const auto& w : effect.words) {
      words.emplace_back(w.index, w.word);
      EXPECT_EQ(w.length, static_cast<int>(w.word.size()));
    }
    EXPECT_EQ(words, c.words) << '"' << c.text << '"';
    EXPECT_EQ(effect.characters.size(), c.letters) << '"' << c.text << '"';
  }
}

// Emptying the word list by hand makes a new layout visible: it stays empty for the same text and
// fills again for a different one.
TEST_F(TextWobbleTest, SettingTheShownTextAgainKeepsTheLayout) {
  auto& effect = Wobbling();
  Frame();
  effect.SetLabelText(std::string("one two"));
  effect.words.clear();  // a recomputation would bring the words back
  effect.SetLabelText(std::string("one two"));
  EXPECT_TRUE(effect.words.empty());
  effect.SetLabelText(std::string("one three"));
  EXPECT_EQ(effect.words.size(), 2u);
}

TEST_F(TextWobbleTest, WordsMoveTogetherAndOutOfPhaseWithEachOther) {
  auto& effect = Wobbling();
  effect.SetLabelText(std::string("sun rain"));
  Frames(3);
  const auto& offsets = effect.label->glyphOffsets;
  ASSERT_EQ(offsets.size(), 8u);
  // No frame runs after this, so it is the same time the effect used for the offsets being
  // compared.
  const float t = static_cast<float>(engine.time().time);
  // Each glyph of a word has the word's offset, taken at the time plus the word's position.
  EXPECT_EQ(offsets[0], offsets[2]);
  EXPECT_EQ(offsets[4], offsets[7]);
  EXPECT_NE(offsets[0], offsets[4]);
  // "rain" starts at position 4, so all its letters use t + 4. Glyph 5 is its second letter and
  // would use t + 5 if letters moved by themselves.
  const engine::Vec2 expected = TextWobbleEffect::Law(t + 4, 1, {1, 1});
  EXPECT_NEAR(offsets[5].x, expected.x, 1e-4f);
  EXPECT_NEAR(offsets[5].y, expected.y, 1e-4f);
  EXPECT_EQ(offsets[3], (engine::Vec2{}));  // the space stays put

  // Letters by themselves: neighbours differ.
  effect.wobblePerWord = false;
  Frames(2);
  EXPECT_NE(effect.label->glyphOffsets[0], effect.label->glyphOffsets[1]);
}

TEST_F(TextWobbleTest, PiecesCutARunWhereTheOffsetChanges) {
  auto& effect = Wobbling();
  effect.SetLabelText(std::string("sun rain"));
  Frames(2);
  // A stand-alone measure keeps the test free of real fonts: each character is half the text size
  // wide, so 10 at size 20.
  const auto measure = [](std::string_view s, float size) {
    return static_cast<float>(s.size()) * size * 0.5f;
  };
  const engine::Text& text = *effect.label;
  const auto runs = engine::Text::Tokenize(text.Value());
  // The space is a run of its own, so "sun", " " and "rain" make three, and the last begins at
  // position 4.
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[2].index, 4u);
  EXPECT_EQ(text.Pieces(runs[2], 20, measure).size(), 1u);  // a word moves as one
  effect.wobblePerWord = false;
  Frames(2);
  const auto pieces = text.Pieces(runs[2], 20, measure);
  // With a separate offset for each letter the run falls into four pieces, and the second starts
  // one character in, at 10.
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[1].text, "a");
  EXPECT_FLOAT_EQ(pieces[1].x, 10);
}

// The slow verdict is final: it turns the wobble off and empties the offsets, and a later fast
// verdict does not bring them back. The controller is added before the label so that its instance
// exists when the effect starts.
TEST_F(TextWobbleTest, ASlowDeviceStopsTheWobbleForGoodAndTextsStillWork) {
  engine::GameObject& watcher = engine.scene().CreateObject("Performance");
  auto& performance = watcher.AddComponent<PerformanceController>();
  auto& effect = Wobbling();
  effect.SetLabelText(std::string("hello there"));
  Frame();
  ASSERT_EQ(PerformanceController::instance, &performance);
  // A fast verdict leaves the wobble alone.
  performance.onLowPerformance.Raise(false);
  Frames(2);
  EXPECT_TRUE(effect.wobble);
  EXPECT_FALSE(effect.label->glyphOffsets.empty());

  performance.onLowPerformance.Raise(true);
  Frames(2);
  EXPECT_FALSE(effect.wobble);
  EXPECT_TRUE(effect.label->glyphOffsets.empty());
  performance.onLowPerformance.Raise(false);
  Frames(2);
  EXPECT_FALSE(effect.wobble);
  EXPECT_TRUE(effect.label->glyphOffsets.empty());
  // Numbers still reach the label after the wobble has ended.
  effect.SetLabelText(7);
  EXPECT_EQ(effect.Text(), "7");
}

TEST_F(TextWobbleTest, ADeviceAlreadyJudgedSlowNeverWobbles) {
  // Set before the effect exists, so it finds the low quality level when it starts and needs no
  // verdict event.
  engine.platform().qualityLevel = 1;
  auto& effect = Wobbling();
  effect.SetLabelText(std::string("still"));
  Frames(3);
  EXPECT_FALSE(effect.wobble);
  EXPECT_TRUE(effect.label->glyphOffsets.empty());
}

// Keys match whatever their case, as "Greeting" finds the same text as "greeting". For a missing
// key, the form with a flag reports false and keeps the old text, while the form without one shows
// the key in lower case.
TEST_F(TextWobbleTest, LocalisedTextsFollowTheLanguageAndMissingKeysShowTheKey) {
  auto& effect = Wobbling(false);
  Frame();
  effect.SetLabelTextWithLocalization("Greeting");
  EXPECT_EQ(effect.Text(), "Hello");
  engine.strings().SetLanguage("de");
  EXPECT_EQ(effect.Text(), "Hallo");
  bool set = true;
  effect.SetLabelTextWithLocalization("no_such_key", set);
  EXPECT_FALSE(set);
  EXPECT_EQ(effect.Text(), "Hallo");  // left as it was
  effect.SetLabelTextWithLocalization("No_Such_Key");
  EXPECT_EQ(effect.Text(), "no_such_key");
  // A plain text is not replaced at the next language change.
  effect.SetLabelText(std::string("42"));
  engine.strings().SetLanguage("en");
  EXPECT_EQ(effect.Text(), "42");
}

// The answer is applied on a later frame, so a text set in between must win over it, even when the
// language changes as well.
TEST_F(TextWobbleTest, AsynchronousTextArrivesLaterUnlessSomethingNewerWasShown) {
  auto& effect = Wobbling(false);
  Frame();
  effect.SetLabelTextWithLocalizationAsync("greeting");
  EXPECT_EQ(effect.Text(), "");
  Frame();
  EXPECT_EQ(effect.Text(), "Hello");
  effect.SetLabelTextWithLocalizationAsync("greeting");
  effect.SetLabelText(std::string("newer"));
  engine.strings().SetLanguage("de");
  Frame();
  EXPECT_EQ(effect.Text(), "newer");
  // An answer for a destroyed label goes nowhere.
  effect.SetLabelTextWithLocalizationAsync("greeting");
  // The label goes while a request is still pending. The two frames give the answer time to
  // arrive, and the test passes if nothing breaks.
  effect.gameObject().Destroy();
  Frame();
  Frame();
}

// Whole numbers have no decimal point and a fraction has no trailing zeros.
TEST_F(TextWobbleTest, NumbersShowInTheirPlainForms) {
  auto& effect = Wobbling(false);
  effect.SetLabelText(12);
  EXPECT_EQ(effect.Text(), "12");
  effect.SetLabelText(1.5f);
  EXPECT_EQ(effect.Text(), "1.5");
  effect.SetLabelText(-3);
  EXPECT_EQ(effect.Text(), "-3");
}

class ImageWobbleTest : public testing::UiFixture {};

// The first image keeps the default setting, which is no wobble. The second may stray by at most 1
// on each axis from where it was placed, so the motion swings around that point and does not
// drift.
TEST_F(ImageWobbleTest, AnImageWithoutWobbleStaysWhereItWasPut) {
  // Pointers carry the objects out of the batch's scope, since they are only used once the batch
  // has closed.
  engine::GameObject* stillObject = nullptr;
  engine::GameObject* movingObject = nullptr;
  {
    engine::Scene::BuildBatch batch(engine.scene());
    stillObject = &Element("Still", {100, 100}, {50, 50});
    stillObject->AddComponent<ImageWobbleEffect>();
    movingObject = &Element("Moving", {300, 100}, {50, 50});
    movingObject->AddComponent<ImageWobbleEffect>().wobble = true;
  }
  engine::GameObject& still = *stillObject;
  engine::GameObject& moving = *movingObject;
  Frames(30);
  EXPECT_EQ(still.GetComponent<engine::RectTransform>()->anchoredPosition,
            (engine::Vec2{100, 100}));
  const engine::Vec2 p = moving.GetComponent<engine::RectTransform>()->anchoredPosition;
  EXPECT_NE(p, (engine::Vec2{300, 100}));
  EXPECT_LE(std::fabs(p.x - 300), 1.0f);
  EXPECT_LE(std::fabs(p.y - 100), 1.0f);
}

class ButtonScaleTest : public testing::UiFixture {
 protected:
  engine::Button& Swelling(const std::string& name, engine::Vec2 at) {
    engine::GameObject& object = Element(name, at, {100, 40});
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    object.AddComponent<ButtonScaleEffect>();
    return button;
  }
};

// The first pointer position lies inside "Live", which covers x 100 to 200 and y 100 to 140; the
// second lies inside "Locked", which starts at x 400. Moving there shows both that a locked button
// keeps its size and that the one left behind shrinks again.
TEST_F(ButtonScaleTest, SwellsUnderThePointerOnlyWhenInteractable) {
  auto& live = Swelling("Live", {100, 100});
  auto& locked = Swelling("Locked", {400, 100});
  locked.SetInteractable(false);
  Frame();
  engine.ui().PointerMove({120, 120});
  Frames(600);  // ten seconds: the response quickens as it goes
  EXPECT_GT(live.gameObject().LocalScale().x, 1.1f);
  EXPECT_LE(live.gameObject().LocalScale().x, 1.25f);
  // The swollen button is laid out bigger about its pivot, here its top-left corner.
  const engine::Rect r = live.GetRectTransform()->ScreenRect();
  // The button is 100 wide, so a scale above 1.1 must give more than 110 on screen.
  EXPECT_GT(r.width, 110);
  EXPECT_NEAR(r.x, 100, 0.01f);

  engine.ui().PointerMove({420, 120});
  Frames(600);
  EXPECT_FLOAT_EQ(locked.gameObject().LocalScale().x, 1.0f);
  EXPECT_LT(live.gameObject().LocalScale().x, 1.1f);  // easing back
}

// Focus is recorded in the effect's selected flag but does not change the scale; swelling belongs
// to the pointer.
TEST_F(ButtonScaleTest, TheGamepadFocusDoesNotSwell) {
  auto& button = Swelling("Focused", {100, 100});
  Frame();
  engine.ui().SetSelected(&button);
  Frames(600);
  EXPECT_FLOAT_EQ(button.gameObject().LocalScale().x, 1.0f);
  EXPECT_TRUE(button.gameObject().GetComponent<ButtonScaleEffect>()->selected);
}

}  // namespace
}  // namespace game
