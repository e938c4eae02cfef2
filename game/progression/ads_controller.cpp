/*
 * Runs a rewarded break as one synchronous call and hands out what it earns. ShowRewardedBreak
 * mutes, stops time, calls the reward and restores both before it returns. The bonus then counts
 * down in a routine of its own, reporting through the two events.
 */
#include "game/progression/ads_controller.h"

#include "engine/engine.h"
#include "game/field/grid_controller.h"
#include "game/presentation/audio/volume_controller.h"

namespace game {

void AdsController::Awake() {
  if (!instance) instance = this;
}

AdsController::~AdsController() {
  if (instance == this) instance = nullptr;
}

void AdsController::Start() {
  gridController = gameObject().GetComponent<GridController>();
  // Gives listeners their starting state: no bonus is running.
  onMultiplierBonusUpdate.Raise(false);
}

void AdsController::ShowRewardedBreak(std::function<void()> callback) {
  auto* volumes = gameObject().GetComponent<VolumeController>();
  if (volumes) volumes->Mute();
  auto& time = engine().time();
  time.timeScale = 0;
  rewardCallback = std::move(callback);
  // The break completes at once: the reward, then the game runs again (also if it was paused
  // before the break).
  if (rewardCallback) rewardCallback();
  if (volumes) volumes->Unmute();
  time.timeScale = 1;
}

void AdsController::ReceiveMultiplierBonus() {
  // A second grant during a running bonus is dropped; it neither extends nor restarts the
  // countdown.
  if (multiplierBonus) return;
  StartRoutine(Bonus());
}

engine::Routine AdsController::Bonus() {
  multiplierBonus = true;
  float remaining = bonusTime;
  onBonusTimerUpdate.Raise(remaining);
  onMultiplierBonusUpdate.Raise(true);
  while (remaining > 0) {
    co_await engine::NextFrame();
    remaining -= engine().time().deltaTime;
    onBonusTimerUpdate.Raise(remaining);
  }
  // Cleared before the closing events, so a listener asking for the factor already gets 1. The
  // last step may have reported slightly less than zero, for example 0.01 - 0.016; the final 0
  // settles the display.
  multiplierBonus = false;
  onBonusTimerUpdate.Raise(0);
  onMultiplierBonusUpdate.Raise(false);
}

void AdsController::ReceiveFreeLand() {
  // Uses the position last given to SetTilePosition, which therefore has to be called first.
  if (gridController) gridController->MakeSand(tilePosition, true);
}

}  // namespace game
