#include "game/presentation/poop_label.h"

#include "engine/scene/game_object.h"
#include "game/presentation/text_wobble_effect.h"

namespace game {

void PoopLabel::Awake() {
  if (!label) label = gameObject().GetComponent<TextWobbleEffect>();
}

void PoopLabel::OnPoopAmountChange(int amount, int) {
  if (label) label->SetLabelText(amount);
}

}  // namespace game
