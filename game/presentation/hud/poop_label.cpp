#include "game/presentation/hud/poop_label.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/core/start_order.h"
#include "game/items/inventory_controller.h"
#include "game/presentation/effects/text_wobble_effect.h"

namespace game {

PoopLabel::PoopLabel() {
  SetStartOrder(start_order::kInventoryListeners);
}

void PoopLabel::Awake() {
  if (!label) label = gameObject().GetComponent<TextWobbleEffect>();
}

void PoopLabel::Start() {
  // On the first frame, so the inventory has found its content tables; before it restores the
  // bag, so the restored amount is told.
  auto* controller = scene().Find("GameController");
  auto* inventory = controller ? controller->GetComponent<InventoryController>() : nullptr;
  if (inventory) {
    listener_ = inventory->AddListner(
        "poop", [this](int amount, int change) { OnPoopAmountChange(amount, change); });
  }
}

void PoopLabel::OnPoopAmountChange(int amount, int) {
  if (label) label->SetLabelText(amount);
}

}  // namespace game
