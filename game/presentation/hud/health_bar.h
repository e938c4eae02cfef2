#pragma once

#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/behaviour.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// The small bar over an enemy. Its length is the health left; the bar behind it trails down to
// the same length, so the damage just taken shows for a moment. Hidden at full health and at
// none; the first hit fades it in.
class HealthBar : public engine::Behaviour {
 public:
  // The two bars ("Bar" over "BarBack"); their drawn width is the bar's length.
  engine::SpriteRenderer* barTransform = nullptr;
  engine::SpriteRenderer* barBackTransform = nullptr;
  engine::Vec2 fullSize;
  // Everything drawn under the bar, faded together.
  std::vector<engine::SpriteRenderer*> images;
  bool hideWhenFull = true;
  bool hideWhenEmpty = true;
  float targetAlpha = 1;
  float fadeTime = 1;
  float targetBarWidth = 0;
  float t = 0;

  void SetBar(float percentage, bool animated);
  void OnHealthChange(float amount, float maxAmount, float change, float percentage);

  float Alpha() const;
  bool Fading() const { return fading_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void SetAlpha(float alpha);

  bool fading_ = false;
  float fadeFrom_ = 0;
  float fadeElapsed_ = 0;
};

}  // namespace game
