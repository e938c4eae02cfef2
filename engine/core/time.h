#pragma once

namespace engine {

// Frame timing as the game sees it. Scaled time stops at time scale 0 (the pause);
// unscaled time keeps running for menus and cross-fades.
struct Time {
  static constexpr float kFixedDeltaTime = 0.02f;

  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  double time = 0;
  double unscaledTime = 0;
  float fixedDeltaTime = kFixedDeltaTime;
  // Frames finished since start; the first frame runs with 0.
  long frameCount = 0;

  void Advance(float realSeconds) {
    unscaledDeltaTime = realSeconds;
    deltaTime = realSeconds * timeScale;
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
  }
};

}  // namespace engine
