#pragma once

namespace engine {
class Engine;
}

namespace game {

// The player's comfort settings, remembered in the stored settings: reduce motion (no text
// wobble, camera shake or flashing), a text size apart from the interface size, and whether
// the game pauses when its window loses the focus.
struct Accessibility {
  static constexpr const char* kReduceMotionKey = "ReduceMotion";
  static constexpr const char* kTextSizeKey = "TextSize";
  static constexpr const char* kPauseOnFocusLossKey = "PauseOnFocusLoss";
  static constexpr float kMinTextSize = 0.8f;
  static constexpr float kMaxTextSize = 1.4f;

  static bool ReduceMotion(engine::Engine& engine);
  static void SetReduceMotion(engine::Engine& engine, bool on);
  // Kept within the range; 1 when none is stored.
  static float TextSize(engine::Engine& engine);
  static void ChooseTextSize(engine::Engine& engine, float size);
  // On unless the player turned it off.
  static bool PauseOnFocusLoss(engine::Engine& engine);
  static void SetPauseOnFocusLoss(engine::Engine& engine, bool on);
  // Applies what is remembered (at start).
  static void Restore(engine::Engine& engine);
};

}  // namespace game
