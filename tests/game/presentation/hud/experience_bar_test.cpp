#include "game/presentation/hud/experience_bar.h"

#include <gtest/gtest.h>

#include "game/core/game_controller.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

// The bar of the heads-up display in the real game scene; on the test curve levels begin at
// 10, 30, 60 and 100 experience.
class ExperienceBarTest : public testing_support::GameSceneFixture {
 protected:
  game::ExperienceBar& Bar() { return Component<game::ExperienceBar>("ExperienceBar"); }
  std::string Levels() { return Bar().currentLabel->Text() + "|" + Bar().nextLabel->Text(); }
  // How much of the bar shows as earned, 0 to 1.
  float Filled() { return 1 - Bar().RightInset() / Bar().barWidth; }
  void Gain(float xp) { Controller<game::GameController>().ReceiveExperiencePoints({}, xp); }
};

TEST_F(ExperienceBarTest, ALoadedGameShowsItsBarAndLevelsAtOnce) {
  ASSERT_GT(Bar().barWidth, 0);
  EXPECT_EQ(Levels(), "0|1");
  EXPECT_FLOAT_EQ(Filled(), 0);

  Gain(15);
  Seconds(3);
  ASSERT_TRUE(Saves().Save());
  ReloadScene();
  // 5 of the 20 that level 1 needs, without an animation.
  EXPECT_EQ(Levels(), "1|2");
  EXPECT_NEAR(Filled(), 0.25f, 1e-4f);
  EXPECT_FALSE(Bar().lerping);
  EXPECT_EQ(Bar().xpLabel->Text(), "5/20");
}

TEST_F(ExperienceBarTest, TwoLevelsAtOnceFillTwoBarsThenTheRemainder) {
  // 35 is level 2 and 5 of the 30 that level 3 needs.
  Gain(35);
  struct Step {
    float at;  // seconds after the gain
    const char* levels;
    float filled;
  };
  const Step steps[] = {
      {0.5f, "0|1", 0.5f},
      {1.5f, "1|2", 0.5f},
      {2.5f, "2|3", 0.5f * 5 / 30},
      {3.5f, "2|3", 5.0f / 30},
  };
  float now = 0;
  for (const Step& step : steps) {
    Seconds(step.at - now);
    now = step.at;
    EXPECT_EQ(Levels(), step.levels) << step.at;
    EXPECT_NEAR(Filled(), step.filled, 0.03f) << step.at;
  }
  EXPECT_FALSE(Bar().lerping);
}

TEST_F(ExperienceBarTest, AGainDuringTheAnimationJoinsIt) {
  Gain(5);
  Seconds(0.5f);
  Gain(5);  // level 1 exactly
  Seconds(0.6f);
  EXPECT_EQ(Levels(), "1|2");
  Seconds(1);
  EXPECT_FALSE(Bar().lerping);
  EXPECT_NEAR(Filled(), 0, 1e-4f);
}

}  // namespace
