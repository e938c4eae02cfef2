#include "engine/core/routine.h"

namespace engine {

void Routine::Tick(float scaledSeconds, float unscaledSeconds) {
  if (Done()) return;
  auto& promise = handle_.promise();
  if (promise.fresh) {
    promise.fresh = false;
    return;
  }
  bool over = false;
  switch (promise.clock) {
    case Clock::Scaled:
      promise.remaining -= scaledSeconds;
      over = promise.remaining <= 0;
      break;
    case Clock::Unscaled:
      promise.remaining -= unscaledSeconds;
      over = promise.remaining <= 0;
      break;
    case Clock::Condition:
      over = !promise.condition || promise.condition();
      break;
  }
  if (over) {
    promise.condition = nullptr;
    handle_.resume();
    // A wait begun just now starts counting from the next frame: this frame's time is spent.
    if (!Done()) handle_.promise().fresh = false;
  }
}

}  // namespace engine
