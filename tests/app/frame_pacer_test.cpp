#include "app/frame_pacer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using app::FramePacer;
using std::chrono::duration_cast;
using std::chrono::microseconds;
using std::chrono::milliseconds;
using Clock = FramePacer::Clock;

// Frames that each take `work` (presenting included), on a pretend clock: the time the loop
// would sleep is skipped ahead, so nothing here waits or measures real time.
struct PacedLoop {
  FramePacer pacer;
  Clock::time_point now{};
  long sleptMicros = 0;

  PacedLoop(int hz, bool vsync) : pacer(hz, vsync) {}
  // Returns the microseconds between this frame's start and the next's.
  long Frame(microseconds work, bool resting = false) {
    const Clock::time_point start = now;
    now += work;
    const Clock::time_point wake = pacer.FrameDone(now, resting);
    EXPECT_GE(wake, now);
    sleptMicros += duration_cast<microseconds>(wake - now).count();
    now = wake;
    return duration_cast<microseconds>(now - start).count();
  }
};

TEST(FramePacerTest, WithoutVsyncFramesAreHeldToTheDisplayRate) {
  PacedLoop run(60, false);
  EXPECT_TRUE(run.pacer.Pacing());
  run.Frame(microseconds(1000));
  // However short the frames, they start a display period apart.
  for (int i = 0; i < 20; ++i)
    EXPECT_NEAR(run.Frame(microseconds(1000 + 300 * (i % 3))), 16667, 2) << i;
}

TEST(FramePacerTest, AFrameThatOverranIsNotMadeUpByHurryingTheNext) {
  PacedLoop run(60, false);
  run.Frame(microseconds(1000));
  EXPECT_EQ(run.Frame(microseconds(40000)), 40000);  // no sleep after a long frame
  // The count starts again from there: the next frame gets a whole period.
  EXPECT_NEAR(run.Frame(microseconds(1000)), 16667, 2);
}

TEST(FramePacerTest, VsyncThatHoldsIsTrustedAndTheLoopNeverSleeps) {
  PacedLoop run(60, true);
  for (int i = 0; i < 100; ++i)
    run.Frame(microseconds(16600));  // presenting waits for the display
  EXPECT_FALSE(run.pacer.Pacing());
  EXPECT_EQ(run.sleptMicros, 0);
}

TEST(FramePacerTest, VsyncReportedButNotKeptIsFoundOutByTheFrameTimes) {
  PacedLoop run(60, true);
  int frames = 0;
  while (!run.pacer.Pacing() && frames < 100) {
    run.Frame(microseconds(2000));
    ++frames;
  }
  EXPECT_TRUE(run.pacer.Pacing());
  EXPECT_LE(frames, FramePacer::kWatchedFrames);
  EXPECT_NEAR(run.Frame(microseconds(2000)), 16667, 2);
}

TEST(FramePacerTest, AFewFastFramesDoNotOverruleVsync) {
  PacedLoop run(60, true);
  // A frame or two that come quickly (a skipped present) among ones held by the display.
  for (int i = 0; i < 100; ++i)
    run.Frame(microseconds(i % 10 == 0 ? 1000 : 16600));
  EXPECT_FALSE(run.pacer.Pacing());
}

TEST(FramePacerTest, AWindowNobodyLooksAtRestsLonger) {
  for (bool vsync : {false, true}) {
    PacedLoop run(60, vsync);
    run.Frame(microseconds(1000));
    for (int i = 0; i < 5; ++i)
      EXPECT_NEAR(run.Frame(microseconds(1000), true), 1000000 / FramePacer::kRestingHz, 2)
          << vsync;
  }
}

TEST(FramePacerTest, AnUnknownRefreshRateCountsAsSixtyHertz) {
  for (int hz : {0, -5, 5000}) {
    PacedLoop run(hz, false);
    run.Frame(microseconds(1000));
    EXPECT_NEAR(run.Frame(microseconds(1000)), 16667, 2) << hz;
  }
  PacedLoop fast(144, false);
  fast.Frame(microseconds(1000));
  EXPECT_NEAR(fast.Frame(microseconds(1000)), 6944, 2);
}

}  // namespace
