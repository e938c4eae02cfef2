/*
 * Folds elapsed time into a motion's duration: looping over 2 s, 5 s becomes 1.
 */
#include "engine/animation/motion.h"

#include <cmath>

namespace engine {

float Motion::Sample(float elapsed) const {
  // Also keeps fmod from a zero divisor.
  if (duration <= 0) return 0;
  if (loop) return std::fmod(elapsed, duration);
  return elapsed < duration ? elapsed : duration;
}

}  // namespace engine
