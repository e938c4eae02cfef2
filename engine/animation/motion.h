#pragma once

#include <functional>

namespace engine {

// What a state or a clip does over its time: `apply` receives the time since it began, in
// seconds; a motion of `duration` 0 is a pose that holds.
struct Motion {
  float duration = 0;
  bool loop = false;
  std::function<void(float seconds)> apply;

  // The time to apply after `elapsed` seconds: wrapped when looping, held at the end otherwise.
  float Sample(float elapsed) const;
  bool Finished(float elapsed) const { return !loop && elapsed >= duration; }
};

enum class AnimationClock { Scaled, Unscaled };

}  // namespace engine
