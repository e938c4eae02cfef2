/*
 * Eases a shop list between its shown and hidden positions and has the subclass refill it. Show
 * and ToggleShow only flip the flag and refresh on opening; Update does the moving, frame by
 * frame. A level change refreshes the list even while it is hidden.
 */
#include "game/presentation/shop/shop_list_panel.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "game/core/experience_component.h"

namespace game {

void ShopListPanel::Awake() {
  rectTransform = gameObject().GetComponent<engine::RectTransform>();
  if (auto* components = scene().Find("GameComponents"))
    experienceComponent = components->GetComponent<ExperienceComponent>();
  if (experienceComponent)
    Listen(experienceComponent->onLevelChange, [this](int, int) { Refresh(); });
}

void ShopListPanel::Start() {
  // Shown by construction, hidden now: it slides out of view as the scene starts.
  show = false;
}

int ShopListPanel::Level() const {
  return experienceComponent ? experienceComponent->GetLevel() : 0;
}

void ShopListPanel::Update() {
  if (!rectTransform) return;
  const engine::Vec2 target = show ? showPosition : hidePosition;
  // The share of the remaining distance covered this frame: 0.02 s gives 0.2, so a slide from 2000
  // to -180 first moves 436. The clamp stops a frame longer than 0.1 s from overshooting the
  // target.
  const float k = std::clamp(10 * engine().time().deltaTime, 0.0f, 1.0f);
  rectTransform->anchoredPosition =
      rectTransform->anchoredPosition + (target - rectTransform->anchoredPosition) * k;
}

void ShopListPanel::Show(bool flag) {
  if (flag == show) return;
  show = flag;
  if (show) Refresh();
}

void ShopListPanel::ToggleShow() {
  show = !show;
  if (show) Refresh();
}

void ShopListPanel::StackRows(const std::vector<engine::GameObject*>& rows,
                              engine::GameObject* content) const {
  // Counts shown rows only: with the second of three hidden, the others land at 0 and 86 and the
  // content becomes 172 high.
  int row = 0;
  for (engine::GameObject* button : rows) {
    if (!button->ActiveSelf()) continue;
    if (auto* rect = button->GetComponent<engine::RectTransform>())
      rect->anchoredPosition.y = static_cast<float>(row) * rowSpacing;
    ++row;
  }
  if (content) {
    if (auto* rect = content->GetComponent<engine::RectTransform>())
      rect->sizeDelta.y = static_cast<float>(row) * rowSpacing;
  }
}

}  // namespace game
