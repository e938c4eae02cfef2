/*
 * Turns a click into a rewarded break whose callback starts the bonus, and follows the bonus event
 * to hide and show its object. Without an AdsController a click does nothing.
 */
#include "game/progression/bonus_multiplier_button.h"

#include "engine/engine.h"
#include "engine/ui/selectable.h"
#include "game/progression/ads_controller.h"

namespace game {

void BonusMultiplierButton::Awake() {
  if (auto* controller = scene().Find("GameController"))
    adsController = controller->GetComponent<AdsController>();
  if (adsController) {
    Listen(adsController->onMultiplierBonusUpdate,
           [this](bool running) { gameObject().SetActive(!running); });
  }
}

void BonusMultiplierButton::Start() {
  if (auto* button = gameObject().GetComponent<engine::Button>())
    Listen(button->onClick, [this] { Click(); });
}

void BonusMultiplierButton::Click() {
  if (!adsController || adsController->multiplierBonus) return;
  // Captures the controller rather than the button, since the reward needs nothing from the
  // button.
  adsController->ShowRewardedBreak([ads = adsController] { ads->ReceiveMultiplierBonus(); });
}

}  // namespace game
