/*
 * Runs Animator state machines and a ClipPlayer through steps of chosen length and checks the
 * poses they reach. Each pose function receives the time within its state or clip and writes to a
 * plain variable that the test reads. Transitions ask the animator's named bools and triggers,
 * which the tests set before stepping.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/easing.h"
#include "engine/engine.h"

namespace {

using engine::Animator;
using engine::Motion;

// A panel that slides in over half a second when "Show" is set and back out when cleared.
class SlidingPanelTest : public ::testing::Test {
 protected:
  SlidingPanelTest() {
    animator.AddState("Hidden", {0.5f, false, [this](float t) {
                                   x = engine::easing::Lerp(shownX(), 0, t / 0.5f);
                                 }});
    // Dividing by the length turns seconds into a share of the way: at 0.25 seconds x is 50.
    animator.AddState(
        "Shown", {0.5f, false, [this](float t) { x = engine::easing::Lerp(0, 100, t / 0.5f); }});
    animator.AddTransition("Hidden", "Shown", [](const Animator& a) { return a.GetBool("Show"); });
    animator.AddTransition("Shown", "Hidden", [](const Animator& a) { return !a.GetBool("Show"); });
    // Starts hidden and at rest.
    engine.Step(0.6f);
    // The 0.6 second step outlasts the 0.5 second slide, so Hidden has played out before a test
    // sets Show.
    x = 0;
  }
  float shownX() const { return 100; }

  // Must stay above the animator, whose initializer creates an object in this engine's scene.
  engine::Engine engine;
  float x = 0;
  Animator& animator = engine.scene().CreateObject("MenuPanel").AddComponent<Animator>();
};

TEST_F(SlidingPanelTest, ShowSlidesInAndStopsAtTheEnd) {
  animator.SetBool("Show", true);
  engine.Step(0.25f);
  EXPECT_EQ(animator.CurrentState(), "Shown");
  EXPECT_NEAR(x, 50, 1e-3);
  // Another 1.25 seconds go far past the end, so a pose that ran on would overshoot 100.
  engine.RunFrames(5, 0.25f);
  EXPECT_NEAR(x, 100, 1e-3);
}

TEST_F(SlidingPanelTest, ScaledClockStandsStillWhilePausedAndUnscaledRuns) {
  animator.SetBool("Show", true);
  engine.Step(0.1f);
  const float before = x;
  engine.time().timeScale = 0;
  engine.RunFrames(10, 0.1f);
  EXPECT_FLOAT_EQ(x, before);
  // The slide has 0.4 seconds left and the ten steps bring a full unscaled second, though
  // timeScale is still 0.
  animator.clock = engine::AnimationClock::Unscaled;
  engine.RunFrames(10, 0.1f);
  EXPECT_NEAR(x, 100, 1e-3);
}

TEST(AnimatorTest, TriggerFiresOneTransitionAndIsConsumed) {
  engine::Engine engine;
  auto& animator = engine.scene().CreateObject("Crow").AddComponent<Animator>();
  int hits = 0;
  animator.AddState("Idle", {});
  // Time 0 marks a fresh entry, so this counts how often the state begins.
  animator.AddState("Hit", {0.2f, false, [&](float t) { hits += t == 0; }});
  // The empty source name lets the transition leave Idle without naming it. The last argument
  // names the trigger to use up; if it stayed set, Hit could be entered again.
  animator.AddTransition(
      "", "Hit", [](const Animator& a) { return a.GetTrigger("Hit"); }, "Hit");
  animator.AddTransition("Hit", "Idle", [](const Animator& a) { return a.StateTime() >= 0.2f; });
  animator.SetTrigger("Hit");
  engine.RunFrames(10, 0.05f);
  EXPECT_EQ(hits, 1);
  EXPECT_FALSE(animator.GetTrigger("Hit"));
  EXPECT_EQ(animator.CurrentState(), "Idle");
}

TEST(ClipPlayerTest, PlaysAClipOnceAndHoldsItsLastPose) {
  engine::Engine engine;
  auto& player = engine.scene().CreateObject("Animator").AddComponent<engine::ClipPlayer>();
  float height = -1;
  player.AddClip("Item_Drop", {0.3f, false, [&](float t) { height = t; }});
  player.Play("Item_Drop");
  EXPECT_TRUE(player.IsPlaying());
  // Half a second of steps for a 0.3 second clip: the time handed over stops at 0.3.
  engine.RunFrames(10, 0.05f);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_FLOAT_EQ(height, 0.3f);
  player.Play("No_Such_Clip");
  EXPECT_FALSE(player.IsPlaying());
}

}  // namespace
