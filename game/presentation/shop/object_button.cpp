#include "game/presentation/shop/object_button.h"

#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "game/content/object_data.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/shop/objects_panel.h"

namespace game {

void ObjectButton::Init() {
  if (init) return;
  ShopListButton::Init();
  if (auto* list = OwningList()) objectsPanel = list->GetComponent<ObjectsPanel>();
}

void ObjectButton::Set(const ObjectData& objectData, int currentLevel) {
  Init();
  objectUnlockLevel = objectData.unlockLevel;
  ApplyLock(objectData.unlockLevel, currentLevel);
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
