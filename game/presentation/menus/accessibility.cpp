/*
 * Reads and writes the comfort settings, and passes reduced motion and text size on to the
 * platform and the interface. Those two setters store and apply together, while Restore applies
 * the stored values without writing.
 */
#include "game/presentation/menus/accessibility.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/ui_system.h"

namespace game {

bool Accessibility::ReduceMotion(engine::Engine& engine) {
  return engine.settings().GetInt(kReduceMotionKey, 0) != 0;
}

void Accessibility::SetReduceMotion(engine::Engine& engine, bool on) {
  engine.settings().SetInt(kReduceMotionKey, on ? 1 : 0);
  engine.platform().reduceMotion = on;
}

float Accessibility::TextSize(engine::Engine& engine) {
  const float size = engine.settings().GetFloat(kTextSizeKey, 1);
  // The finite test comes first because clamping lets NaN through: 2.0 becomes 1.4, NaN becomes 1.
  return std::isfinite(size) ? std::clamp(size, kMinTextSize, kMaxTextSize) : 1.0f;
}

void Accessibility::ChooseTextSize(engine::Engine& engine, float size) {
  size = std::isfinite(size) ? std::clamp(size, kMinTextSize, kMaxTextSize) : 1.0f;
  engine.settings().SetFloat(kTextSizeKey, size);
  engine.ui().SetTextScale(size);
}

bool Accessibility::PauseOnFocusLoss(engine::Engine& engine) {
  return engine.settings().GetInt(kPauseOnFocusLossKey, 1) != 0;
}

void Accessibility::SetPauseOnFocusLoss(engine::Engine& engine, bool on) {
  // Nothing else needs telling, since PauseOnFocusLoss reads the stored value each time.
  engine.settings().SetInt(kPauseOnFocusLossKey, on ? 1 : 0);
}

void Accessibility::Restore(engine::Engine& engine) {
  engine.platform().reduceMotion = ReduceMotion(engine);
  engine.ui().SetTextScale(TextSize(engine));
}

}  // namespace game
