#include <gtest/gtest.h>

#include "engine/engine.h"
#include "game/core/loading_scene.h"
#include "game/core/performance_controller.h"

namespace {

TEST(LoadingSceneTest, LoadsTheGameSceneInTheBackgroundAfterBeingShown) {
  engine::Engine engine;
  engine.RegisterScene("LoadingScene", [](engine::Scene& scene) {
    scene.CreateObject("Loader").AddComponent<game::LoadingScene>();
  });
  engine.RegisterScene("Game", [](engine::Scene& scene) { scene.CreateObject("GameController"); });
  engine.LoadScene("LoadingScene");
  engine.Step(1.0f / 60);  // the loading screen's first frame asks for the game
  EXPECT_EQ(engine.SceneName(), "LoadingScene");
  engine.Step(1.0f / 60);
  EXPECT_EQ(engine.SceneName(), "Game");
  EXPECT_NE(engine.scene().Find("GameController"), nullptr);
  EXPECT_EQ(engine.scene().Find("Loader"), nullptr);
}

class PerformanceControllerTest : public ::testing::Test {
 protected:
  ~PerformanceControllerTest() override { game::PerformanceController::instance = nullptr; }
  game::PerformanceController& Add() {
    return engine.scene().CreateObject("Performance").AddComponent<game::PerformanceController>();
  }
  engine::Engine engine;
};

TEST_F(PerformanceControllerTest, AverageDecidesOnDesktopAndMobileIsAlwaysLow) {
  struct Case {
    std::vector<float> samples;
    bool mobile;
    bool low;
  };
  const Case cases[] = {{{60, 50, 40}, false, false},
                        {{60, 50, 40}, true, true},
                        {{45, 45, 45}, false, false},
                        {{44, 45, 45}, false, true}};
  for (const auto& c : cases) {
    auto& controller = Add();
    engine.platform().mobile = c.mobile;
    controller.countCombined = 0;
    for (float sample : c.samples)
      controller.countCombined += sample;
    std::vector<bool> told;
    auto s = controller.onLowPerformance.Subscribe([&](bool low) { told.push_back(low); });
    controller.Decide();
    EXPECT_EQ(controller.lowPerformance, c.low);
    EXPECT_EQ(told, std::vector<bool>{c.low});
  }
  EXPECT_TRUE(engine.log().Contains("AVERAGE 50"));
}

TEST_F(PerformanceControllerTest, MeasuresOnceAfterAboutTwoAndAHalfSecondsAndOnlyTheFirstWatcher) {
  auto& first = Add();
  auto& second = Add();
  int decisions = 0;
  auto s1 = first.onLowPerformance.Subscribe([&](bool) { ++decisions; });
  auto s2 = second.onLowPerformance.Subscribe([&](bool) { ++decisions; });
  engine.RunFrames(60 * 2, 1.0f / 60);
  EXPECT_EQ(decisions, 0);
  EXPECT_TRUE(first.lowPerformance);  // until the decision
  engine.RunFrames(60, 1.0f / 60);
  EXPECT_EQ(decisions, 1);
  EXPECT_FALSE(first.lowPerformance);  // a steady 60 frames per second
  EXPECT_EQ(game::PerformanceController::instance, &first);
  EXPECT_EQ(engine.platform().qualityLevel, 2);
}

}  // namespace
