/*
 * Shows the balance at once but gathers the changes and tells them as one figure per interval.
 * SetText, called through the money listener, adds each change to a running sum. Update calls
 * Publish when the interval is over, then moves and fades the figure until the next one.
 */
#include "game/presentation/hud/money_label.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/money_component.h"
#include "game/core/utils.h"
#include "game/presentation/effects/text_wobble_effect.h"

namespace game {

void MoneyLabel::Start() {
  if (changeLabel) {
    changeLabelRect = changeLabel->gameObject().GetComponent<engine::RectTransform>();
    startColor = changeLabel->color;
    endColor = startColor;
    endColor.a = 0;
    changeLabel->SetText("");
  }
  // The resting place, to which Publish returns the figure before each new drift.
  if (changeLabelRect) changeLabelPosition = changeLabelRect->anchoredPosition;
  if (!moneyComponent) {
    if (auto* components = scene().Find("GameComponents"))
      moneyComponent = components->GetComponent<MoneyComponent>();
  }
  if (!moneyComponent) return;
  Listen(moneyComponent->onMoneyUpdate,
         [this](uint64_t coins, int32_t changed) { SetText(coins, changed); });
  // Shows the opening balance; the zero keeps it out of the sum of changes.
  SetText(moneyComponent->GetMoney(), 0);
}

void MoneyLabel::SetText(uint64_t coins, int32_t changed) {
  const std::string text = std::to_string(coins);
  if (parent) parent->SetText(text);
  if (amount) amount->SetLabelText(text);
  // A gain of 5 and a loss of 2 within one interval are told as a gain of 3.
  change += changed;
}

void MoneyLabel::Update() {
  time += engine().time().deltaTime;
  if (time >= static_cast<float>(timeInterval)) {
    Publish();
    // Subtracting rather than zeroing carries the overshoot into the next interval, so long frames
    // don't stretch the beat.
    time -= static_cast<float>(timeInterval);
  }
  if (!changeLabel) return;
  if (changeLabelRect) {
    changeLabelRect->anchoredPosition =
        changeLabelRect->anchoredPosition + direction * (50 * engine().time().deltaTime);
  }
  // The fade takes the first second after publishing; for the rest of the interval the figure is
  // transparent.
  const float k = std::min(1.0f, time);
  changeLabel->color = engine::Color::Lerp(startColor, endColor, k);
}

void MoneyLabel::Publish() {
  if (changeLabel) {
    if (change == 0) {
      changeLabel->SetText("");
    } else if (change > 0) {
      changeLabel->SetText(Utils::GetCachedPrefixFloatString("+", static_cast<float>(change)));
    } else {
      changeLabel->SetText(std::to_string(change));
    }
  }
  change = 0;
  if (changeLabelRect) changeLabelRect->anchoredPosition = changeLabelPosition;
  // To the right and downward: the interface's y grows downwards, hence the sign.
  const float x = engine().random().Range(0.1f, 1.0f);
  const float y = -engine().random().Range(-1.0f, -0.1f);
  const engine::Vec2 raw{x, y};
  // Scaled to length one, so the drift speed is the same at any angle; both parts are at least
  // 0.1, so the length is never zero.
  direction = raw * (1.0f / raw.Length());
  if (changeLabel) changeLabel->color = startColor;
}

}  // namespace game
