/*
 * Runs a flash as a timer: StartFlash rewinds it, Fade advances it and BlendAmount reads it.
 */
#include "game/presentation/flash_component.h"

#include <algorithm>

#include "engine/engine.h"

namespace game {

void FlashComponent::StartFlash() {
  flashing_ = true;
  elapsed_ = 0;
  ++flashCount_;
  // A running Fade picks up the rewound timer, so repeated hits share one routine.
  if (!fading_ && IsActiveAndEnabled()) {
    fading_ = true;
    StartRoutine(Fade());
  }
}

void FlashComponent::OnDisable() {
  fading_ = false;
  Reset();
}

engine::Routine FlashComponent::Fade() {
  while (flashing_) {
    co_await engine::NextFrame();
    elapsed_ += engine().time().deltaTime;
    if (elapsed_ >= flashTime) Reset();
  }
  fading_ = false;
}

void FlashComponent::Reset() {
  flashing_ = false;
  elapsed_ = 0;
}

float FlashComponent::BlendAmount() const {
  if (!flashing_ || flashTime <= 0) return 0;
  // With a flashTime of 0.25, 0.05 seconds in gives 0.8.
  return 1 - std::min(1.0f, elapsed_ / flashTime);
}

}  // namespace game
