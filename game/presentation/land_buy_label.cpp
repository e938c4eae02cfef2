/*
 * Keeps the latest label text and place; hiding clears only the shown flag.
 */
#include "game/presentation/land_buy_label.h"

namespace game {

void LandBuyLabel::ShowLabel(const std::string& text, engine::Vec3 position) {
  shown_ = true;
  text_ = text;
  position_ = position;
}

void LandBuyLabel::HideLabel() {
  shown_ = false;
}

}  // namespace game
