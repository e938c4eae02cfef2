#pragma once

#include <chrono>

namespace app {

// Decides how long the window's loop rests after each frame. With vsync in force presenting
// waits for the display and the loop need not; but a driver may ignore the request, and
// without a graphics card SDL falls back to the software renderer, which has none. So the
// pacer also watches the frame times: frames that come much faster than the display shows
// them mean vsync is not there, and from then on the loop sleeps to the next frame's deadline.
// A window the player is not looking at (minimised, hidden, in the background) rests longer.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // `refreshHz` of the display (0 or nonsense: 60); whether the renderer says vsync is on.
  FramePacer(int refreshHz, bool vsyncReported);

  // Called when a frame has been presented; returns when the next one should begin (`now`
  // when it may begin at once).
  Clock::time_point FrameDone(Clock::time_point now, bool resting);
  // Whether the loop keeps time itself rather than presenting keeping it.
  bool Pacing() const { return pacing_; }
  Clock::duration Interval() const { return interval_; }

  static constexpr int kRestingHz = 15;
  // Frames watched before vsync is judged, and how many of them must be too fast to doubt it.
  static constexpr int kWatchedFrames = 30;
  static constexpr int kFastFramesForNoVsync = 20;

 private:
  Clock::duration interval_;
  bool pacing_;
  bool started_ = false;
  Clock::time_point last_{};
  Clock::time_point next_{};
  int watched_ = 0;
  int fast_ = 0;
};

}  // namespace app
