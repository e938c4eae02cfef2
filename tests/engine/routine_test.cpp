/*
 * Starts coroutines on a behaviour and checks in which engine frame each wait lets them go on. The
 * coroutines append a text to `steps` once a wait is over; the tests start them, advance the
 * engine by frames of a fixed length and read `steps` back. A routine runs up to its first wait
 * before StartRoutine returns, and the first Step after that adds nothing to the wait, so a wait
 * takes one frame more than its length suggests.
 */
#include "engine/core/routine.h"

#include <gtest/gtest.h>

#include "engine/engine.h"

namespace {

using engine::Behaviour;
using engine::Engine;
using engine::Routine;

class Sequencer : public Behaviour {
 public:
  std::vector<std::string> steps;

  Routine GameTimeSequence() {
    steps.push_back("begin");
    co_await engine::Wait(1.0f);
    steps.push_back("after 1s");
    co_await engine::NextFrame();
    steps.push_back("next frame");
  }
  Routine RealTimeSequence() {
    co_await engine::WaitRealtime(0.5f);
    steps.push_back("real 0.5s");
  }
  // The flag is read through a reference on later frames, so the caller's variable has to outlive
  // the routine.
  Routine ConditionSequence(const bool& flag) {
    co_await engine::WaitUntil([&flag] { return flag; });
    steps.push_back("condition");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  // A power of two, so that whole seconds add up exactly.
  static constexpr float kFrame = 0.125f;
  Engine engine;
  Sequencer& sequencer = engine.scene().CreateObject("S").AddComponent<Sequencer>();
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenWaitsGameTime) {
  sequencer.StartRoutine(sequencer.GameTimeSequence());
  EXPECT_EQ(sequencer.steps, std::vector<std::string>{"begin"});
  engine.Step(kFrame);  // the frame it began in does not count
  // Seven frames give 0.875 s of the 1 s wait; the eighth, below, brings it to exactly 1.
  engine.RunFrames(7, kFrame);
  EXPECT_EQ(sequencer.steps.size(), 1u);
  engine.Step(kFrame);
  EXPECT_EQ(sequencer.steps.back(), "after 1s");
  engine.Step(kFrame);
  EXPECT_EQ(sequencer.steps.back(), "next frame");
  EXPECT_EQ(sequencer.RunningRoutines(), 0u);
}

TEST_F(RoutineTest, GameTimeWaitStandsStillAtTimeScaleZeroButRealTimeRuns) {
  sequencer.StartRoutine(sequencer.GameTimeSequence());
  sequencer.StartRoutine(sequencer.RealTimeSequence());
  engine.time().timeScale = 0;
  // Real time gains 12.5 s here and game time nothing. The uncounted first frame is used up as
  // well, so eight frames at scale 1 then finish the wait.
  engine.RunFrames(100, kFrame);
  EXPECT_EQ(sequencer.steps, (std::vector<std::string>{"begin", "real 0.5s"}));
  engine.time().timeScale = 1;
  engine.RunFrames(7, kFrame);
  EXPECT_EQ(sequencer.steps.size(), 2u);
  engine.Step(kFrame);
  EXPECT_EQ(sequencer.steps.back(), "after 1s");
}

TEST_F(RoutineTest, StopsWhenTheOwnerIsDisabledAndNeverResumes) {
  sequencer.StartRoutine(sequencer.GameTimeSequence());
  engine.Step(kFrame);
  sequencer.gameObject().SetActive(false);
  EXPECT_EQ(sequencer.RunningRoutines(), 0u);
  sequencer.gameObject().SetActive(true);
  engine.RunFrames(30, kFrame);
  EXPECT_EQ(sequencer.steps, std::vector<std::string>{"begin"});
}

TEST_F(RoutineTest, ConditionIsCheckedOnLaterFrames) {
  bool flag = true;
  sequencer.StartRoutine(sequencer.ConditionSequence(flag));
  EXPECT_TRUE(sequencer.steps.empty());
  engine.Step(kFrame);  // the frame it began in does not count
  EXPECT_TRUE(sequencer.steps.empty());
  engine.Step(kFrame);
  EXPECT_EQ(sequencer.steps, std::vector<std::string>{"condition"});
}

TEST_F(RoutineTest, ARoutineMayDisableItsOwnObject) {
  struct SelfStopper : Behaviour {
    int after = 0;
    Routine Run() {
      co_await engine::Wait(0.05f);
      gameObject().SetActive(false);
      ++after;  // still runs: the frame is only freed at the end of the frame
      // By now the owner is inactive, so this wait is never resumed and `after` stays at 1.
      co_await engine::Wait(0.05f);
      ++after;
    }
  };
  auto& stopper = engine.scene().CreateObject("Stopper").AddComponent<SelfStopper>();
  stopper.StartRoutine(stopper.Run());
  engine.RunFrames(10, kFrame);
  EXPECT_EQ(stopper.after, 1);
  EXPECT_FALSE(stopper.gameObject().ActiveSelf());
}

}  // namespace
