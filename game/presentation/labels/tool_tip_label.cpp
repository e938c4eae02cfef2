/*
 * Fades the shared line towards visible while its request count is above zero, and towards clear
 * otherwise. Callers set the text first and then ask with Show; the text belongs to whoever set it
 * last.
 */
#include "game/presentation/labels/tool_tip_label.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/presentation/effects/text_wobble_effect.h"

namespace game {

void ToolTipLabel::Awake() {
  if (!label) label = gameObject().GetComponent<engine::Text>();
  if (!twe) twe = gameObject().GetComponent<TextWobbleEffect>();
  if (!label) return;
  showColor = label->color;
  hideColor = showColor;
  hideColor.a = 0;
  if (bubble) bubbleAlpha_ = bubble->color.a;
  Apply(hideColor);
}

void ToolTipLabel::Apply(engine::Color color) {
  label->color = color;
  if (bubble) bubble->color.a = showColor.a > 0 ? bubbleAlpha_ * color.a / showColor.a : 0;
}

void ToolTipLabel::Update() {
  if (!label) return;
  const float k = std::min(1.0f, 10 * engine().time().unscaledDeltaTime);
  const engine::Color target = show > 0 ? showColor : hideColor;
  const engine::Color c = label->color;
  Apply(engine::Color::Lerp(c, target, k));
}

void ToolTipLabel::SetLabel(const std::string& text) {
  if (twe) {
    twe->SetLabelText(text);
  } else if (label) {
    label->SetText(text);
  }
}

void ToolTipLabel::Show(bool value) {
  // With two requests open, one release leaves 1 and the line stays visible. The floor keeps a
  // surplus release from cancelling a later request.
  show = value ? show + 1 : std::max(0, show - 1);
}

void ToolTipLabel::ShowTimed() {
  StartRoutine(ShowFor(showTime));
}

engine::Routine ToolTipLabel::ShowFor(float seconds) {
  // The timed showing holds its own request, so its end does not hide a line others still want.
  Show(true);
  co_await engine::WaitRealtime(seconds);
  Show(false);
}

}  // namespace game
