/*
 * Brings the interface size into 0.75 to 1.5 both when it is read from the settings and when it is
 * chosen.
 */
#include "game/presentation/menus/interface_scale.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace game {

namespace {
float Clamped(float scale) {
  // A hand-edited settings file may hold anything.
  if (!std::isfinite(scale)) return 1;
  // A NaN would pass through std::clamp unchanged, hence the check before it. A stored 2 becomes
  // 1.5.
  return std::clamp(scale, InterfaceScale::kMin, InterfaceScale::kMax);
}
}  // namespace

float InterfaceScale::Stored(engine::Engine& engine) {
  return Clamped(engine.settings().GetFloat(kSettingKey, 1));
}

void InterfaceScale::Restore(engine::Engine& engine) {
  engine.ui().SetUserScale(Stored(engine));
}

void InterfaceScale::Choose(engine::Engine& engine, float scale) {
  scale = Clamped(scale);
  engine.ui().SetUserScale(scale);
  engine.settings().SetFloat(kSettingKey, scale);
}

}  // namespace game
