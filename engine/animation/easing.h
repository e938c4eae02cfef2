/*
 * Maps progress t to an eased value; the curves clamp t to 0..1 first, so time past the end holds
 * the end value, while Lerp leaves t as it is and extrapolates.
 */
#pragma once

#include <algorithm>

namespace engine::easing {

inline float Clamp01(float t) {
  return std::clamp(t, 0.0f, 1.0f);
}
inline float Linear(float t) {
  return Clamp01(t);
}
inline float OutCubic(float t) {
  const float u = 1 - Clamp01(t);
  return 1 - u * u * u;
}
inline float InOutQuad(float t) {
  t = Clamp01(t);
  return t < 0.5f ? 2 * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) / 2;
}
// Overshoots a little and settles: for things popping into view.
inline float OutBack(float t) {
  t = Clamp01(t);
  // With this value the curve peaks at about 1.1, near t = 0.58, before it settles at 1.
  constexpr float c1 = 1.70158f;
  constexpr float c3 = c1 + 1;
  const float u = t - 1;
  return 1 + c3 * u * u * u + c1 * u * u;
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

}  // namespace engine::easing
