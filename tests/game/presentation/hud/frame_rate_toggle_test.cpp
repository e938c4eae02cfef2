/*
 * Presses F3 twice in the real game scene and follows the frame rate readout from hidden to shown
 * and back.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/presentation/hud/fps_counter.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

using FrameRateToggleTest = testing_support::GameSceneFixture;

TEST_F(FrameRateToggleTest, F3ShowsTheFrameRateAndHidesItAgain) {
  engine::GameObject* readout = engine.scene().Find("FPSCounter");
  ASSERT_NE(readout, nullptr);
  EXPECT_FALSE(readout->ActiveSelf());

  Key("F3");
  // Gives the readout time to measure some frames before its text is read.
  Seconds(0.5f);
  ASSERT_TRUE(readout->ActiveSelf());
  const std::string shown = readout->GetComponent<game::TextWobbleEffect>()->Text();
  // Frames of 1/60 s: the rate in the default number form, as close to 60 as floats get.
  EXPECT_NEAR(std::stof(shown), 60, 0.001f) << shown;
  EXPECT_NE(shown.find(" fps\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("low"), std::string::npos) << shown;

  Key("F3");
  Frames(2);
  EXPECT_FALSE(readout->ActiveSelf());
}

}  // namespace
