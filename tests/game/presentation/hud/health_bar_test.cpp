/*
 * Drives a health bar directly, with no enemy behind it, and checks its widths and opacity over
 * time. Tests first step the engine once, then set a percentage either at once or with a fade, and
 * run frames to see the fade or the trailing back bar. The front bar takes its new width
 * immediately; the other changes need frames.
 */
#include "game/presentation/hud/health_bar.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "game/scenes/health_bar_builder.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60;

// A crow with the health bar every enemy carries, told its health as an enemy tells it.
class HealthBarTest : public ::testing::Test {
 protected:
  HealthBarTest() {
    engine::Scene::BuildBatch batch(engine.scene());
    bar = &HealthBarBuilder::Build(engine.scene().CreateObject("Crow"), {0, 0.7f, 0});
  }
  void Seconds(float seconds) { engine.RunFrames(static_cast<long>(seconds * 60 + 0.5f), kFrame); }
  float Width() const { return bar->barTransform->size.x; }
  float BackWidth() const { return bar->barBackTransform->size.x; }

  engine::Engine engine{1};
  HealthBar* bar = nullptr;
};

TEST_F(HealthBarTest, FullHealthShowsNothingAndTheFirstHitFadesTheBarInOverASecond) {
  engine.Step(kFrame);
  // Stops here if the images were not gathered, since the loop below would pass on an empty list.
  ASSERT_EQ(bar->images.size(), 3u);
  bar->SetBar(1, false);
  EXPECT_FLOAT_EQ(bar->Alpha(), 0);

  bar->OnHealthChange(3, 4, -1, 0.75f);
  EXPECT_FLOAT_EQ(Width(), 0.75f * HealthBarBuilder::kWidth);
  Seconds(0.5f);
  EXPECT_NEAR(bar->Alpha(), 0.5f, 0.03f);
  // Together with the half second before, this makes 1.1 s, just past the end of the fade.
  Seconds(0.6f);
  for (engine::SpriteRenderer* image : bar->images)
    EXPECT_FLOAT_EQ(image->color.a, 1);
  EXPECT_FALSE(bar->Fading());
}

TEST_F(HealthBarTest, ShownExceptWhenFullOrEmptyUnlessToldOtherwise) {
  struct Case {
    float percentage;
    bool hideWhenFull;
    bool hideWhenEmpty;
    float alpha;
  };
  const Case cases[] = {
      {1, true, true, 0},  {0, true, true, 0},  {0.5f, true, true, 1},
      {1, false, true, 1}, {0, true, false, 1}, {0, false, false, 1},
  };
  engine.Step(kFrame);
  for (const Case& c : cases) {
    bar->hideWhenFull = c.hideWhenFull;
    bar->hideWhenEmpty = c.hideWhenEmpty;
    // Without animation the opacity is final at once, so no frame is needed between cases.
    bar->SetBar(c.percentage, false);
    EXPECT_FLOAT_EQ(bar->Alpha(), c.alpha)
        << c.percentage << " full:" << c.hideWhenFull << " empty:" << c.hideWhenEmpty;
  }
}

TEST_F(HealthBarTest, TheBackBarTrailsDownToTheHealthLeftAndNeverPastIt) {
  engine.Step(kFrame);
  bar->SetBar(1, false);
  const float full = BackWidth();
  bar->SetBar(0.25f, true);
  Seconds(1);
  // It starts slowly: after a second most of the damage still shows.
  EXPECT_GT(BackWidth(), Width());
  EXPECT_LE(BackWidth(), full);
  float previous = BackWidth();
  for (int i = 0; i < 120; ++i) {
    Seconds(1);
    EXPECT_LE(BackWidth(), previous);
    // The small allowance is for float rounding as the two widths close in on each other.
    EXPECT_GE(BackWidth(), Width() - 1e-6f);
    previous = BackWidth();
  }
  EXPECT_NEAR(BackWidth(), Width(), 0.01f);
}

TEST_F(HealthBarTest, AHitDuringAFadeOutFadesBackFromWhereItGot) {
  engine.Step(kFrame);
  bar->SetBar(0.5f, false);
  bar->SetBar(0, true);
  Seconds(0.5f);
  const float halfway = bar->Alpha();
  EXPECT_NEAR(halfway, 0.5f, 0.03f);
  bar->SetBar(0.2f, true);
  engine.Step(kFrame);
  // One frame after the new hit the bar may not be fainter than where the fade-out left it, so a
  // fade that restarts from 0 fails here.
  EXPECT_GE(bar->Alpha(), halfway);
  Seconds(1);
  EXPECT_FLOAT_EQ(bar->Alpha(), 1);
}

}  // namespace
}  // namespace game
