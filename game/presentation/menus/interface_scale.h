#pragma once

namespace engine {
class Engine;
}

namespace game {

// The player's interface size, a factor over the fit of the interface to the window,
// remembered in the stored settings.
struct InterfaceScale {
  static constexpr const char* kSettingKey = "UiScale";
  static constexpr float kMin = 0.75f;
  static constexpr float kMax = 1.5f;

  // The remembered size, kept within the range (1 when none is stored).
  static float Stored(engine::Engine& engine);
  // Applies the remembered size.
  static void Restore(engine::Engine& engine);
  // Applies `scale` (brought into the range) and remembers it.
  static void Choose(engine::Engine& engine, float scale);
};

}  // namespace game
