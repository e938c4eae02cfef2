#include "app/frame_pacer.h"

namespace app {

namespace {
std::chrono::steady_clock::duration PeriodOf(int hz) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(1.0 / hz));
}
}  // namespace

FramePacer::FramePacer(int refreshHz, bool vsyncReported)
    : interval_(PeriodOf(refreshHz >= 20 && refreshHz <= 500 ? refreshHz : 60)),
      pacing_(!vsyncReported) {}

FramePacer::Clock::time_point FramePacer::FrameDone(Clock::time_point now, bool resting) {
  if (!pacing_ && started_ && !resting && watched_ < kWatchedFrames) {
    // Presenting under vsync takes about a display period; half of one is far too fast.
    if (now - last_ < interval_ / 2) ++fast_;
    ++watched_;
    if (fast_ >= kFastFramesForNoVsync) pacing_ = true;
  }
  const bool first = !started_;
  started_ = true;
  last_ = now;
  if (!pacing_ && !resting) {
    next_ = now;
    return now;
  }
  const Clock::duration interval = resting ? PeriodOf(kRestingHz) : interval_;
  // From the last deadline, so that the rate holds however long each frame took; a frame
  // that overran starts the count again rather than hurrying the ones after it.
  next_ = first ? now + interval : next_ + interval;
  if (next_ < now) next_ = now;
  return next_;
}

}  // namespace app
