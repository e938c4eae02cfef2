/*
 * Covers the path from menu through loading screen to game, and the performance watcher that runs
 * alongside it. The watcher samples the frame rate for a few seconds, then decides once whether
 * the device is slow, sets the quality level and tells its subscribers. It must outlive the scene
 * it was created in, because players can leave the menu before the verdict. Only the first watcher
 * counts, held in a static instance that the tests have to leave empty.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/engine.h"
#include "game/core/loading_scene.h"
#include "game/core/performance_controller.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/scenes/loading_screen.h"
#include "game/scenes/main_menu_scene.h"
#include "game/scenes/ui_kit.h"

namespace {

TEST(LoadingSceneTest, LoadsTheGameSceneInTheBackgroundAfterBeingShown) {
  engine::Engine engine;
  engine.RegisterScene("LoadingScene", [](engine::Scene& scene) {
    scene.CreateObject("Loader").AddComponent<game::LoadingScene>();
  });
  engine.RegisterScene("Game", [](engine::Scene& scene) { scene.CreateObject("GameController"); });
  engine.LoadScene("LoadingScene");
  // The request made in this frame takes effect only in the next step, so the loading screen is
  // shown for at least one frame.
  engine.Step(1.0f / 60);  // the loading screen's first frame asks for the game
  EXPECT_EQ(engine.SceneName(), "LoadingScene");
  engine.Step(1.0f / 60);
  EXPECT_EQ(engine.SceneName(), "Game");
  EXPECT_NE(engine.scene().Find("GameController"), nullptr);
  EXPECT_EQ(engine.scene().Find("Loader"), nullptr);
}

class PerformanceControllerTest : public ::testing::Test {
 protected:
  // The static instance outlives a fixture, so it is cleared for the next test. This body runs
  // before the engine member is destroyed.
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
  // The limit is an average of 45, which itself still counts as fast. The last row averages 134 /
  // 3 = 44.67 and is slow. Mobile is slow even at an average of 50.
  const Case cases[] = {{{60, 50, 40}, false, false},
                        {{60, 50, 40}, true, true},
                        {{45, 45, 45}, false, false},
                        {{44, 45, 45}, false, true}};
  for (const auto& c : cases) {
    auto& controller = Add();
    engine.platform().mobile = c.mobile;
    // Feeds the sum directly, in place of measured frames; the three samples of each row are what
    // Decide divides by.
    controller.countCombined = 0;
    for (float sample : c.samples)
      controller.countCombined += sample;
    std::vector<bool> told;
    auto s = controller.onLowPerformance.Subscribe([&](bool low) { told.push_back(low); });
    controller.Decide();
    EXPECT_EQ(controller.lowPerformance, c.low);
    // Subscribers hear the verdict exactly once, and also when it is good news.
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
  // Two seconds pass without a verdict. The third second brings it, so the decision falls between
  // 2 and 3 seconds.
  engine.RunFrames(60 * 2, 1.0f / 60);
  EXPECT_EQ(decisions, 0);
  EXPECT_TRUE(first.lowPerformance);  // until the decision
  engine.RunFrames(60, 1.0f / 60);
  // One decision for two watchers: the second one stays silent.
  EXPECT_EQ(decisions, 1);
  EXPECT_FALSE(first.lowPerformance);  // a steady 60 frames per second
  EXPECT_EQ(game::PerformanceController::instance, &first);
  EXPECT_EQ(engine.platform().qualityLevel, 2);
}

// The real menu scene on a slow device (30 frames per second), at the very first start, which
// goes through the loading screen into the game long before the verdict.
TEST(PerformanceWatchTest, TheMenuJudgesTheDeviceOnceAndTheGameHearsItAfterLeavingTheMenuAtOnce) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's save folder.
  const fs::path root =
      fs::temp_directory_path() / ("sunpatch-performance-" + std::to_string(::getpid()));
  fs::remove_all(root);
  {
    engine::Engine engine;
    engine.storage().SetRoot(root);
    game::MainMenuScene::Register(engine);
    game::LoadingScreen::Register(engine);
    // Filled by the scene builder, and valid only while that Game scene is loaded. It must not be
    // used after the menu is loaded again below.
    game::TextWobbleEffect* title = nullptr;
    engine.RegisterScene("Game", [&title](engine::Scene& scene) {
      engine::GameObject& canvas = game::UiKit::Canvas(scene, "GameCanvas", 0);
      engine::GameObject& area = game::UiKit::Rect(canvas, "Title", {0.5f, 0}, {400, 50});
      title = &game::UiKit::Label(area, "Label", "", 30, game::UiTheme::kInk,
                                  engine::TextAlign::Center, true, true);
    });
    const float frame = 1.0f / 30;
    engine.LoadScene("MainMenu");
    // Ten frames are a third of a second, far too short for a verdict, yet enough to pass through
    // the menu and loading screen.
    engine.RunFrames(10, frame);
    ASSERT_EQ(engine.SceneName(), "Game");
    ASSERT_NE(title, nullptr);
    title->SetLabelText(std::string("Grow carrots"));
    engine.RunFrames(5, frame);
    EXPECT_TRUE(title->wobble);  // no verdict yet

    // Three more seconds bring the total to 3.5, past the moment of decision. The label was made
    // in another scene than the watcher and must still react by dropping its wobble and glyph
    // offsets.
    engine.RunFrames(90, frame);
    game::PerformanceController* watcher = game::PerformanceController::instance;
    ASSERT_NE(watcher, nullptr);
    EXPECT_TRUE(watcher->lowPerformance);
    EXPECT_EQ(engine.platform().qualityLevel, 1);
    EXPECT_FALSE(title->wobble);
    EXPECT_TRUE(title->label->glyphOffsets.empty());

    // A later visit of the menu brings a watcher that does nothing and goes with its scene.
    int verdicts = 0;
    auto counting = watcher->onLowPerformance.Subscribe([&](bool) { ++verdicts; });
    engine.LoadScene("MainMenu");
    // Four seconds in the menu would be ample for a second verdict if the new watcher measured at
    // all.
    engine.RunFrames(120, frame);
    engine.LoadScene("Game");
    engine.RunFrames(2, frame);
    EXPECT_EQ(game::PerformanceController::instance, watcher);
    EXPECT_EQ(verdicts, 0);
    int watchers = 0;
    // Exactly one watcher is left among the root objects: the old one carried over, while the
    // newcomer went with the menu scene.
    for (const auto& object : engine.scene().Roots())
      watchers += object->GetComponent<game::PerformanceController>() != nullptr;
    EXPECT_EQ(watchers, 1);
  }
  // Checked after the inner scope has destroyed the engine, so both singletons must have cleared
  // their instances. The folder is removed last, when nothing uses it any more.
  EXPECT_EQ(game::PerformanceController::instance, nullptr);
  EXPECT_EQ(game::SaveLoadController::instance, nullptr);
  fs::remove_all(root);
}

}  // namespace
