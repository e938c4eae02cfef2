/*
 * Drives tooltips and hover texts with a simulated pointer and reads the text's alpha back some
 * frames later. In the shared case three entries feed one ToolTipLabel, which counts show
 * requests: a hover or a timed show adds one, leaving or Show(false) takes one away, and the line
 * is visible while the count is above zero. A ToolTip can instead fade a text of its own.
 */
#include "game/presentation/labels/tool_tip.h"

#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/presentation/labels/hover_label.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/labels/tool_tip_label.h"
#include "game/presentation/ui_fixture.h"

namespace game {
namespace {

class ToolTipTest : public testing::UiFixture {
 protected:
  // A shared line at the bottom and three entries that feed it.
  void BuildShared() {
    engine::Scene::BuildBatch batch(engine.scene());
    engine::GameObject& line = Element("ToolTipLine", {0, 650}, {1280, 40});
    auto& text = line.AddComponent<engine::Text>();
    text.color = engine::Color::Rgb(74, 52, 38);
    line.AddComponent<TextWobbleEffect>();
    shared = &line.AddComponent<ToolTipLabel>();
    for (int i = 0; i < 3; ++i) {
      // Entries start at x = 100, 300 and 500 and are 150 wide, so the pointer at x = 120, 320 or
      // 520 is over entry 0, 1 or 2. The point (700, 500) misses them all.
      engine::GameObject& entry = Element("Entry", {100.0f + 200 * i, 100}, {150, 60});
      entry.AddComponent<engine::Image>();
      auto& tip = entry.AddComponent<ToolTip>();
      tip.toolTipLabel = shared;
      tip.SetLabel("entry " + std::to_string(i));
      tips.push_back(&tip);
    }
  }
  float SharedAlpha() const { return shared->label->color.a; }

  ToolTipLabel* shared = nullptr;
  std::vector<ToolTip*> tips;
};

TEST_F(ToolTipTest, TheSharedLineStaysUntilTheLastPointerHasLeft) {
  BuildShared();
  Frame();
  EXPECT_FLOAT_EQ(SharedAlpha(), 0);
  engine.ui().PointerMove({120, 120});
  Frames(30);
  EXPECT_EQ(shared->label->Value(), "entry 0");
  EXPECT_GT(SharedAlpha(), 0.99f);
  // Three requests at once, as when entries overlap or one is reached by focus.
  shared->Show(true);
  shared->Show(true);
  // The hover made one request and the two calls above two more, so leaving takes the count from 3
  // to 2 and the line has to stay.
  engine.ui().PointerMove({700, 500});  // leaves entry 0
  Frames(30);
  EXPECT_EQ(shared->show, 2);
  EXPECT_GT(SharedAlpha(), 0.99f);
  shared->Show(false);
  shared->Show(false);
  Frames(30);
  EXPECT_EQ(shared->show, 0);
  EXPECT_LT(SharedAlpha(), 0.01f);
  shared->Show(false);  // never below zero
  EXPECT_EQ(shared->show, 0);
}

TEST_F(ToolTipTest, ATimedShowEndingAfterThePointerLeftKeepsTheCountAtZero) {
  BuildShared();
  Frame();
  engine.ui().PointerMove({320, 120});
  shared->ShowTimed();
  EXPECT_EQ(shared->show, 2);
  engine.ui().PointerMove({700, 500});
  // The count goes 2, 1, 0 here, so the timed show's own release arrives at zero. Without the
  // floor it would end at -1 and swallow the next hover.
  shared->Show(false);  // a stray release as well
  EXPECT_EQ(shared->show, 0);
  Frames(200);  // past the 3 s of the timed show
  EXPECT_EQ(shared->show, 0);
}

TEST_F(ToolTipTest, AnEntrySwitchedOffUnderThePointerReleasesItsRequest) {
  BuildShared();
  Frame();
  engine.ui().PointerMove({520, 120});
  EXPECT_EQ(shared->show, 1);
  // No pointer event follows, so switching the object off has to give the request back by itself,
  // without a frame in between.
  tips[2]->gameObject().SetActive(false);
  EXPECT_EQ(shared->show, 0);
}

TEST_F(ToolTipTest, AnOwnTextFadesInOnHoverAndATimedShowRunsInRealTime) {
  ToolTip* tip = nullptr;
  engine::Text* own = nullptr;
  {
    engine::Scene::BuildBatch batch(engine.scene());
    engine::GameObject& button = Element("Save", {100, 100}, {200, 60});
    button.AddComponent<engine::Image>();
    engine::GameObject& label = Element("GameSavedLabel", {0, 70}, {200, 30}, &button);
    own = &label.AddComponent<engine::Text>();
    own->SetText("Saved");
    tip = &button.AddComponent<ToolTip>();
    tip->toolTip = own;
  }
  Frame();
  EXPECT_FLOAT_EQ(own->color.a, 0);
  engine.ui().PointerMove({150, 120});
  Frames(30);
  EXPECT_GT(own->color.a, 0.99f);
  engine.ui().PointerMove({900, 600});
  Frames(30);
  EXPECT_LT(own->color.a, 0.01f);

  engine.time().timeScale = 0;  // the game is paused behind a menu
  // With scaled time standing still, the fade and the countdown must both run on real time. The
  // text is still up after 60 frames and the show has ended by 190.
  tip->ShowTimed();
  Frames(60);
  EXPECT_TRUE(tip->show);
  EXPECT_GT(own->color.a, 0.99f);
  Frames(130);
  EXPECT_FALSE(tip->show);
  Frames(30);
  EXPECT_LT(own->color.a, 0.01f);
}

class HoverLabelTest : public testing::UiFixture {};

TEST_F(HoverLabelTest, TheFaintTextComesToFullStrengthWhilePointedAt) {
  HoverLabel* hover = nullptr;
  {
    engine::Scene::BuildBatch batch(engine.scene());
    engine::GameObject& entry = Element("Entry", {100, 100}, {200, 50});
    entry.AddComponent<engine::Image>();
    entry.AddComponent<engine::Button>();
    auto& text = entry.AddComponent<engine::Text>();
    text.color = {1, 1, 1, 0.4f};
    hover = &entry.AddComponent<HoverLabel>();
    hover->label = &text;
  }
  Frame();
  engine.ui().PointerMove({150, 120});
  Frames(1200);  // the response speeds up as its factor grows
  EXPECT_GT(hover->label->color.a, 0.9f);
  // A click ends the hover although the pointer has not moved away, so the text falls back towards
  // its resting alpha of 0.4.
  engine.ui().PointerDown({150, 120});
  engine.ui().PointerUp({150, 120});
  EXPECT_FALSE(hover->hover);
  Frames(1200);
  EXPECT_LT(hover->label->color.a, 0.5f);
}

}  // namespace
}  // namespace game
