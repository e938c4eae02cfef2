/*
 * Counts how often the engine calls the per-frame steps of behaviours, through overrides that only
 * raise a counter. The tests run a known number of frames and compare, also across switching an
 * object off and on and destroying one.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"

namespace {

// Counts the steps it overrides; the others stay the base's.
class LateOnly : public engine::Behaviour {
 public:
  int late = 0;

 protected:
  void LateUpdate() override { ++late; }
};

class Everything : public engine::Behaviour {
 public:
  int fixed = 0;
  int update = 0;
  int late = 0;

 protected:
  void FixedUpdate() override { ++fixed; }
  void Update() override { ++update; }
  void LateUpdate() override { ++late; }
};

TEST(StepListsTest, BehavioursGetTheStepsTheyOverrideEveryFrame) {
  engine::Engine engine;
  auto& object = engine.scene().CreateObject("Thing");
  auto& lateOnly = object.AddComponent<LateOnly>();
  auto& everything = object.AddComponent<Everything>();
  // A frame of 0.02 s is expected to bring exactly one fixed step, so the fixed count equals the
  // frame count.
  engine.RunFrames(10, 0.02f);
  EXPECT_EQ(lateOnly.late, 10);
  EXPECT_EQ(everything.update, 10);
  EXPECT_EQ(everything.late, 10);
  EXPECT_EQ(everything.fixed, 10);
}

TEST(StepListsTest, ABehaviourSwitchedOffAndOnKeepsItsSteps) {
  engine::Engine engine;
  auto& object = engine.scene().CreateObject("Thing");
  auto& everything = object.AddComponent<Everything>();
  engine.RunFrames(2, 0.02f);
  object.SetActive(false);
  engine.RunFrames(3, 0.02f);
  object.SetActive(true);
  engine.RunFrames(2, 0.02f);
  // Two frames before and two after; the three spent inactive add nothing.
  EXPECT_EQ(everything.update, 4);
}

TEST(StepListsTest, DestroyedBehavioursLeaveTheStepLists) {
  engine::Engine engine;
  auto& keep = engine.scene().CreateObject("Keep").AddComponent<Everything>();
  auto& gone = engine.scene().CreateObject("Gone");
  gone.AddComponent<Everything>();
  engine.RunFrames(1, 0.02f);
  gone.Destroy();
  engine.RunFrames(3, 0.02f);
  // One frame beside the other object and three after its destruction.
  EXPECT_EQ(keep.update, 4);
  EXPECT_EQ(engine.scene().BehaviourCount(), 1u);
}

}  // namespace
