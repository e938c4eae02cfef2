/*
 * Places the image each frame at its starting anchored position plus an offset from the motion law
 * it shares with wobbling texts. Start records that position and draws a random time shift, so
 * images enabled together do not move in step.
 */
#include "game/presentation/effects/image_wobble_effect.h"

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "game/presentation/effects/text_wobble_effect.h"

namespace game {

engine::Vec2 ImageWobbleEffect::Wobble(float time) const {
  return TextWobbleEffect::Law(time, speedMultiplier, distanceMultiplier);
}

void ImageWobbleEffect::Start() {
  if (!rectTransform) rectTransform = gameObject().GetComponent<engine::RectTransform>();
  if (rectTransform) startPosition = engine::Vec3(rectTransform->anchoredPosition);
  randomness = engine().random().Range(0.0f, 10.0f);
  if (!wobble) SetEnabled(false);
}

void ImageWobbleEffect::Update() {
  if (!rectTransform) return;
  offset = engine::Vec3(Wobble(static_cast<float>(engine().time().time) + randomness));
  rectTransform->anchoredPosition = startPosition.XY() + offset.XY();
}

}  // namespace game
