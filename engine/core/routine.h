#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// A timed sequence written as a C++20 coroutine:
//
//   Routine Crow::Idle() {
//     co_await Wait(idleTime);       // game time: stands still while paused
//     co_await WaitRealtime(0.5f);   // real time: runs on through the pause
//     co_await NextFrame();
//   }
//
// A behaviour starts it with StartRoutine; the scene advances it once per frame and drops it
// when its owner is disabled or destroyed.
class Routine {
 public:
  enum class Clock { Scaled, Unscaled, Condition };

  struct promise_type {
    Clock clock = Clock::Scaled;
    float remaining = 0;
    std::function<bool()> condition;
    // Set when a wait begins, so the frame that began it does not count towards it.
    bool fresh = false;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool Done() const { return !handle_ || handle_.done(); }
  // Runs the routine up to its first wait.
  void Begin() {
    if (!Done()) handle_.resume();
  }
  // Advances the current wait by one frame's time and resumes the routine when it is over.
  void Tick(float scaledSeconds, float unscaledSeconds);

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

namespace detail {
struct WaitAwaiter {
  Routine::Clock clock;
  float seconds;
  std::function<bool()> condition;

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> handle) {
    auto& promise = handle.promise();
    promise.clock = clock;
    promise.remaining = seconds;
    promise.condition = std::move(condition);
    promise.fresh = true;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits `seconds` of game time (scaled, so it pauses with the game).
inline detail::WaitAwaiter Wait(float seconds) {
  return {Routine::Clock::Scaled, seconds, {}};
}
// Waits `seconds` of real time (runs through the pause).
inline detail::WaitAwaiter WaitRealtime(float seconds) {
  return {Routine::Clock::Unscaled, seconds, {}};
}
// Resumes on the next frame, paused or not.
inline detail::WaitAwaiter NextFrame() {
  return {Routine::Clock::Unscaled, 0, {}};
}
// Resumes on the first later frame on which `condition` holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {Routine::Clock::Condition, 0, std::move(condition)};
}

}  // namespace engine
