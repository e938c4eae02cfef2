#pragma once

#include "engine/math/vec.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

// The open and close motion of a menu panel: an animation state machine on the panel's
// "MenuPanel" whose boolean "Show" slides it between a hidden and a shown place, in real
// time so menus still move while the game is paused. An optional backdrop dims what lies
// behind and blocks the pointer while the panel is open.
struct PanelAnimation {
  static constexpr float kOpenSeconds = 0.35f;
  static constexpr float kCloseSeconds = 0.25f;
  static constexpr float kBackdropAlpha = 0.45f;

  // `menuPanel` needs a RectTransform; it starts at the hidden place.
  static engine::Animator& Add(engine::GameObject& menuPanel, engine::Vec2 shownPosition,
                               engine::Vec2 hiddenPosition, engine::GameObject* backdrop = nullptr);
};

}  // namespace game
