/*
 * Sizes the bar from a health share, and fades all its sprites together when it has to hide or
 * show. SetBar sets the front width at once and stores the target width and alpha. Update then
 * moves the back bar and the fade towards them frame by frame.
 */
#include "game/presentation/hud/health_bar.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"

namespace game {

void HealthBar::Awake() {
  barTransform = gameObject().GetComponentAt<engine::SpriteRenderer>("Bar");
  barBackTransform = gameObject().GetComponentAt<engine::SpriteRenderer>("BarBack");
  // The full length is read before SetBar overwrites the sprite's width, so Awake must run first.
  if (barTransform) fullSize = barTransform->size;
  targetBarWidth = fullSize.x;
  images.clear();
  gameObject().GetComponentsInChildren(images, true);
}

float HealthBar::Alpha() const {
  return images.empty() ? targetAlpha : images.front()->color.a;
}

void HealthBar::SetAlpha(float alpha) {
  for (engine::SpriteRenderer* image : images)
    image->color.a = alpha;
}

void HealthBar::SetBar(float percentage, bool animated) {
  // Clamping lets the exact tests for 0 and 1 below also catch overfull or negative shares.
  percentage = std::clamp(percentage, 0.0f, 1.0f);
  const float width = fullSize.x * percentage;
  if (barTransform) barTransform->size.x = width;
  targetBarWidth = width;
  const bool hidden = (hideWhenFull && percentage == 1) || (hideWhenEmpty && percentage == 0);
  targetAlpha = hidden ? 0 : 1;
  if (animated && Alpha() != targetAlpha) {
    // A new fade starts from wherever the last one got to.
    fading_ = true;
    fadeFrom_ = Alpha();
    fadeElapsed_ = 0;
  } else {
    fading_ = false;
    SetAlpha(targetAlpha);
  }
}

void HealthBar::OnHealthChange(float, float, float, float percentage) {
  SetBar(percentage, true);
}

void HealthBar::Update() {
  const float dt = engine().time().deltaTime;
  if (fading_) {
    fadeElapsed_ += dt;
    // A fade time of zero or less ends the fade in this frame.
    const float k = fadeTime > 0 ? std::min(1.0f, fadeElapsed_ / fadeTime) : 1;
    SetAlpha(fadeFrom_ + (targetAlpha - fadeFrom_) * k);
    if (k >= 1) fading_ = false;
  }
  // The back bar closes in on the bar slowly at first, then ever faster.
  if (barBackTransform) {
    float& back = barBackTransform->size.x;
    back += (targetBarWidth - back) * std::clamp(t, 0.0f, 1.0f);
  }
  t += 0.001f * dt;
  if (t >= 1) t -= 1;
}

}  // namespace game
