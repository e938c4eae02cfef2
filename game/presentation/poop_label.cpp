/*
 * Keeps a text label equal to the "poop" amount: Start registers with the inventory, and each
 * notification writes the new amount.
 */
#include "game/presentation/poop_label.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/items/inventory_controller.h"
#include "game/presentation/text_wobble_effect.h"

namespace game {

void PoopLabel::Awake() {
  if (!label) label = gameObject().GetComponent<TextWobbleEffect>();
}

void PoopLabel::Start() {
  // On the first frame: the inventory's own set-up (its content tables) comes first.
  auto* controller = scene().Find("GameController");
  auto* inventory = controller ? controller->GetComponent<InventoryController>() : nullptr;
  if (inventory) {
    // The callback captures this, so it must not outlive the label; the handle returned by
    // AddListner is kept in listener_. Without an inventory the text stays as it was.
    listener_ = inventory->AddListner(
        "poop", [this](int amount, int change) { OnPoopAmountChange(amount, change); });
  }
}

void PoopLabel::OnPoopAmountChange(int amount, int) {
  if (label) label->SetLabelText(amount);
}

}  // namespace game
