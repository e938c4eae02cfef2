/*
 * Turns the unscaled frame time into a rate at each sample, 0.1 apart, and writes it with the
 * lowest so far to the label.
 */
#include "game/presentation/hud/fps_counter.h"

#include <algorithm>

#include "engine/engine.h"
#include "game/core/utils.h"
#include "game/presentation/effects/text_wobble_effect.h"

namespace game {

void FPSCounter::Awake() {
  if (!text) text = gameObject().GetComponent<TextWobbleEffect>();
}

void FPSCounter::OnEnable() {
  StartRoutine(Sample());
}

engine::Routine FPSCounter::Sample() {
  while (true) {
    const float frame = engine().time().unscaledDeltaTime;
    // A frame time of zero would divide by zero, so the previous figures stay.
    if (frame > 0) {
      count = 1.0f / frame;
      lowestCount = std::min(lowestCount, count);
    }
    if (text)
      text->SetLabelText(Utils::FloatToString(count) + " fps\n" +
                         Utils::FloatToString(lowestCount) + " low");
    co_await engine::Wait(0.1f);
  }
}

}  // namespace game
