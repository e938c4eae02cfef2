/*
 * Fades a hint in and out as the pointer enters and leaves. With its own text, the handlers only
 * flip `show` and Update moves the colour; without one, they pass `text` to the shared line and
 * hold one request on it.
 */
#include "game/presentation/labels/tool_tip.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/labels/tool_tip_label.h"

namespace game {

void ToolTip::Awake() {
  if (!toolTip) return;
  showColor = toolTip->color;
  hideColor = showColor;
  hideColor.a = 0;
  if (bubble) bubbleAlpha_ = bubble->color.a;
  Apply(hideColor);
}

void ToolTip::Apply(engine::Color color) {
  toolTip->color = color;
  // Scales the bubble by the text's share of its full alpha: a 0.8 bubble behind a half-faded text
  // gets 0.4. The test avoids dividing by zero.
  if (bubble) bubble->color.a = showColor.a > 0 ? bubbleAlpha_ * color.a / showColor.a : 0;
}

void ToolTip::Update() {
  if (!toolTip) return;
  // Unscaled time keeps the fade moving when game time is slowed or stopped.
  const float k = std::min(1.0f, 10 * engine().time().unscaledDeltaTime);
  Apply(engine::Color::Lerp(toolTip->color, show ? showColor : hideColor, k));
}

bool ToolTip::OnPointerEnter() {
  if (toolTip) {
    show = true;
  } else if (toolTipLabel && !feeding_) {
    toolTipLabel->SetLabel(text);
    toolTipLabel->Show(true);
    // Pairs each request with one release, so repeated enters or exits cannot unbalance the shared
    // count.
    feeding_ = true;
  }
  return false;
}

bool ToolTip::OnPointerExit() {
  if (toolTip) {
    show = false;
  } else if (toolTipLabel && feeding_) {
    toolTipLabel->Show(false);
    feeding_ = false;
  }
  return false;
}

void ToolTip::OnDisable() {
  // An element switched off while pointed at never hears the pointer leave.
  OnPointerExit();
  UiElement::OnDisable();
}

void ToolTip::SetLabel(const std::string& value) {
  if (!toolTip) {
    text = value;
    return;
  }
  if (auto* effect = toolTip->gameObject().GetComponent<TextWobbleEffect>()) {
    effect->SetLabelText(value);
  } else {
    toolTip->SetText(value);
  }
}

void ToolTip::ShowTimed() {
  if (!toolTip) return;
  StartRoutine(ShowFor(showTime));
}

engine::Routine ToolTip::ShowFor(float seconds) {
  show = true;
  co_await engine::WaitRealtime(seconds);
  show = false;
}

}  // namespace game
