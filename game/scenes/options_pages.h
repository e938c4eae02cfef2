#pragma once

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class OptionsMenu;

// The two pages the options open: "ControlsMenuPanel" (the key and pad of every action) and
// "AccessibilityMenuPanel" (reduce motion, text size, pause on focus loss), with their buttons
// in the options' bottom row beside `back`.
struct OptionsPages {
  static void Build(engine::GameObject& canvas, OptionsMenu& options, engine::GameObject& card,
                    engine::Button& back, bool dims);
};

}  // namespace game
