/*
 * Moves sprites along the shared wobble path and rocks objects about the view axis. Both motions
 * are computed from absolute time plus a random shift, so nothing accumulates from frame to frame.
 */
#include "game/presentation/effects/sprite_wobble_effect.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "game/presentation/effects/on_screen.h"
#include "game/presentation/effects/text_wobble_effect.h"

namespace game {

engine::Vec2 SpriteWobbleEffect::Wobble(float time) const {
  return TextWobbleEffect::Law(time, speedMultiplier, distanceMultiplier);
}

void SpriteWobbleEffect::Start() {
  if (!spriteRenderer) spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
  startPosition = gameObject().LocalPosition();
  randomness = engine().random().Range(0.0f, 10.0f);
  if (!wobble) SetEnabled(false);
}

void SpriteWobbleEffect::Update() {
  // An unseen sprite stays where it was last put; once seen again it takes the place the current
  // time gives.
  if (spriteRenderer && !OnScreen(*spriteRenderer)) return;
  const engine::Vec2 o = Wobble(static_cast<float>(engine().time().time) + randomness);
  offset = {o.x, o.y, 0};
  gameObject().SetLocalPosition({startPosition.x + o.x, startPosition.y + o.y, startPosition.z});
}

float ObjectWobbleRotation::Angle(float time) const {
  const float t = speedMultiplier * (time + randomNess);
  // Sine and cosine stay within 1, so a multiplier of 10 keeps the angle between -10 and 10
  // degrees.
  return std::cos(2.5f * t) * std::sin(3.3f * t) * distanceMultiplier;
}

void ObjectWobbleRotation::Start() {
  randomNess = engine().random().Range(0.0f, 10.0f);
  if (!wobble) SetEnabled(false);
}

void ObjectWobbleRotation::FixedUpdate() {
  // Start does not look up a renderer here; without one the object rocks whether seen or not.
  if (spriteRenderer && !OnScreen(*spriteRenderer)) return;
  gameObject().SetLocalRotation({Angle(static_cast<float>(engine().time().time))});
}

}  // namespace game
