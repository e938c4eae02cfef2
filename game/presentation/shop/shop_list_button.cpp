/*
 * Ties a shop row to its child objects and switches it between an open and a locked look. Awake
 * runs Init, which fills the pointers once, then routes button clicks to the subclass's Click.
 * ApplyLock works through those pointers, so before Init it only records the two levels.
 */
#include "game/presentation/shop/shop_list_button.h"

#include <string>

#include "engine/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/core/utils.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/labels/tool_tip.h"
#include "game/presentation/menus/ui_format.h"

namespace game {

void ShopListButton::Awake() {
  Init();
  if (button) Listen(button->onClick, [this] { Click(); });
}

void ShopListButton::Init() {
  if (init) return;
  init = true;
  button = gameObject().GetComponent<engine::Button>();
  amountLabel = gameObject().GetComponentAt<TextWobbleEffect>("Amount");
  costsPanel = gameObject().Find("CostsPanel");
  costLabel = gameObject().GetComponentAt<TextWobbleEffect>("CostsPanel/Cost");
  levelsPanel = gameObject().Find("LevelsPanel");
  levelLabel = gameObject().GetComponentAt<TextWobbleEffect>("LevelsPanel/Level");
  icon = gameObject().GetComponentAt<engine::Image>("Icon");
  toolTip = gameObject().GetComponent<ToolTip>();
}

engine::GameObject* ShopListButton::OwningList() const {
  engine::GameObject* up = &gameObject();
  // The four steps reach Content, Viewport, Scroll View and then the list; a shorter chain of
  // parents gives null.
  for (int i = 0; i < 4 && up; ++i)
    up = up->Parent();
  return up;
}

void ShopListButton::ApplyLock(int unlockLevel, int currentLevel) {
  const bool unlocked = currentLevel >= unlockLevel;
  if (button) button->SetInteractable(unlocked);
  if (costsPanel) costsPanel->SetActive(unlocked);
  if (levelsPanel) levelsPanel->SetActive(!unlocked);
  // Both members are set before the text is requested, because the callback compares them and not
  // captured values. With unlock level 5 and level 4 the hint is requested; if level 5 is applied
  // before the answer comes, 5 >= 5 drops it.
  lockedAt_ = unlockLevel;
  level = currentLevel;
  if (!toolTip) return;
  if (unlocked) {
    toolTip->SetLabel(" ");
    return;
  }
  const std::string unlock = std::to_string(unlockLevel);
  std::weak_ptr<bool> alive = alive_;
  Utils::SetLocalizedString(engine().strings(), "requires_level",
                            [this, alive, unlock](const std::string& format) {
                              // The expiry test must come first: toolTip is a member, and reading
                              // it through a destroyed row would touch freed memory.
                              if (alive.expired() || !toolTip) return;
                              // A level reached meanwhile has cleared the hint.
                              if (level >= lockedAt_) return;
                              toolTip->SetLabel(UiFormat::Format(format, {unlock}));
                            });
}

}  // namespace game
