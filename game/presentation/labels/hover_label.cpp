/*
 * Blends the label's colour each frame towards its starting colour, or towards the same colour at
 * full alpha while it is hovered or selected.
 */
#include "game/presentation/labels/hover_label.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace game {

void HoverLabel::Awake() {
  if (auto* button = gameObject().GetComponent<engine::Button>())
    Listen(button->onClick, [this] { OnClick(); });
  if (!label) return;
  hideColor = label->color;
  hoverColor = hideColor;
  hoverColor.a = 1;
}

bool HoverLabel::OnPointerEnter() {
  hover = true;
  return false;
}

bool HoverLabel::OnPointerExit() {
  hover = false;
  return false;
}

void HoverLabel::Update() {
  if (!label) return;
  // Either flag is enough: a selected entry stays bright after the pointer leaves or a click
  // clears the hover.
  const engine::Color target = hover || selected ? hoverColor : hideColor;
  const float k = std::clamp(t, 0.0f, 1.0f);
  const engine::Color c = label->color;
  label->color = engine::Color::Lerp(c, target, k);
  // Unscaled time keeps the blend going while the time scale is zero.
  t += 0.01f * engine().time().unscaledDeltaTime;
  if (t > 1) t -= 1;
}

}  // namespace game
