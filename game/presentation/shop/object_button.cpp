/*
 * Shows one object with its lock state and hands a click to the owning panel. Set redoes the lock,
 * tooltip and visibility on each call, but writes the id, price, texts and picture just once, so a
 * button stays with its first object. The tooltip text arrives through a callback that checks
 * whether it is still wanted.
 */
#include "game/presentation/shop/object_button.h"

#include "engine/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/content/object_data.h"
#include "game/core/utils.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/labels/tool_tip.h"
#include "game/presentation/menus/ui_format.h"
#include "game/presentation/shop/objects_panel.h"

namespace game {

void ObjectButton::Awake() {
  Init();
  if (button) Listen(button->onClick, [this] { Click(); });
}

void ObjectButton::Init() {
  // Awake and Set both come here, and whichever is first does the lookups.
  if (init) return;
  init = true;
  button = gameObject().GetComponent<engine::Button>();
  // The owning panel sits four levels up: Scroll View/Viewport/Content/<button>.
  engine::GameObject* up = &gameObject();
  // The steps lead to Content, Viewport, Scroll View and then the panel. A shorter hierarchy ends
  // in null, objectsPanel stays unset and Click does nothing.
  for (int i = 0; i < 4 && up; ++i)
    up = up->Parent();
  if (up) objectsPanel = up->GetComponent<ObjectsPanel>();
  amountLabel = gameObject().GetComponentAt<TextWobbleEffect>("Amount");
  costsPanel = gameObject().Find("CostsPanel");
  costLabel = gameObject().GetComponentAt<TextWobbleEffect>("CostsPanel/Cost");
  levelsPanel = gameObject().Find("LevelsPanel");
  levelLabel = gameObject().GetComponentAt<TextWobbleEffect>("LevelsPanel/Level");
  icon = gameObject().GetComponentAt<engine::Image>("Icon");
  toolTip = gameObject().GetComponent<ToolTip>();
}

void ObjectButton::Set(const ObjectData& objectData, int currentLevel) {
  Init();
  const bool unlocked = currentLevel >= objectData.unlockLevel;
  if (button) button->SetInteractable(unlocked);
  if (costsPanel) costsPanel->SetActive(unlocked);
  if (levelsPanel) levelsPanel->SetActive(!unlocked);
  // Both levels are stored before the string is requested, because the callback compares them when
  // it runs.
  objectUnlockLevel = objectData.unlockLevel;
  level = currentLevel;
  if (toolTip) {
    if (unlocked) {
      toolTip->SetLabel(" ");
    } else {
      const std::string unlock = std::to_string(objectData.unlockLevel);
      // Expires together with the button, so a callback arriving after that returns before it
      // touches any member.
      std::weak_ptr<bool> alive = alive_;
      Utils::SetLocalizedString(engine().strings(), "requires_level",
                                [this, alive, unlock](const std::string& format) {
                                  if (alive.expired() || !toolTip) return;
                                  // A button locked at level 3 for level 5 may be unlocked before
                                  // the text arrives; Set has then cleared the tooltip, and the
                                  // late text must not return.
                                  if (level >= objectUnlockLevel) return;
                                  toolTip->SetLabel(UiFormat::Format(format, {unlock}));
                                });
    }
  }
  // A negative unlock level passes the unlocked test above, yet the object is not offered, so its
  // button is hidden.
  gameObject().SetActive(objectData.unlockLevel >= 0);
  if (set) return;
  objectID = objectData.id;
  if (costLabel) costLabel->SetLabelText(objectData.cost);
  if (levelLabel) levelLabel->SetLabelText(objectData.unlockLevel);
  if (amountLabel) amountLabel->SetLabelTextWithLocalization(objectData.id);
  if (icon) icon->sprite = objectData.guiSprite;
  set = true;
}

void ObjectButton::Click() {
  if (objectsPanel && !objectID.empty()) objectsPanel->ObjectSelected(objectID);
}

}  // namespace game
