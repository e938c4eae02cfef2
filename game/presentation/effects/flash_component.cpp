/*
 * Flashes all sprites below an object, except those tagged to stay out, by driving their flash
 * amount over time. StartFlash arms the state and starts the Fade routine if none is running; Fade
 * applies BlendAmount each frame until Reset ends the flash.
 */
#include "game/presentation/effects/flash_component.h"

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"

namespace game {

void FlashComponent::StartFlash() {
  // No flashing for a player who asked for stillness.
  if (engine().platform().reduceMotion) return;
  flashing_ = true;
  // A flash asked for during another restarts the time, and the running routine carries on with
  // it.
  elapsed_ = 0;
  ++flashCount_;
  if (!fading_ && IsActiveAndEnabled()) {
    fading_ = true;
    StartRoutine(Fade());
  }
}

void FlashComponent::OnDisable() {
  // Lets the next StartFlash begin a new routine.
  fading_ = false;
  Reset();
}

engine::Routine FlashComponent::Fade() {
  std::vector<engine::SpriteRenderer*> sprites;
  gameObject().GetComponentsInChildren(sprites);
  std::erase_if(sprites, [](const engine::SpriteRenderer* s) { return s->tag == kNoFlashTag; });
  const auto apply = [&sprites](float blend) {
    for (auto* sprite : sprites)
      sprite->flash = blend;
  };
  apply(BlendAmount());
  while (flashing_) {
    co_await engine::NextFrame();
    elapsed_ += engine().time().deltaTime;
    if (elapsed_ >= flashTime) Reset();
    apply(BlendAmount());
  }
  fading_ = false;
}

void FlashComponent::Reset() {
  flashing_ = false;
  elapsed_ = 0;
  std::vector<engine::SpriteRenderer*> sprites;
  gameObject().GetComponentsInChildren(sprites);
  for (auto* sprite : sprites) {
    if (sprite->tag != kNoFlashTag) sprite->flash = 0;
  }
}

float FlashComponent::BlendAmount() const {
  if (!flashing_ || flashTime <= 0) return 0;
  // Starts at 1 and leans on the curve more as time passes: halfway, a curve value of 0.5 gives
  // 0.75.
  return 1 + (flashCurve.Evaluate(elapsed_) - 1) * std::min(1.0f, elapsed_ / flashTime);
}

}  // namespace game
