#pragma once

#include "engine/core/routine.h"
#include "engine/math/curve.h"
#include "engine/scene/behaviour.h"

namespace game {

// Sprites tagged so (a health bar) keep their colours through a flash.
inline constexpr const char* kNoFlashTag = "NoFlash";

// The short white flash of a thing that was hit, used or that drops something.
class FlashComponent : public engine::Behaviour {
 public:
  float flashTime = 0.25f;
  // How white the thing is over the flash, eased in by how far the flash has got.
  engine::Curve flashCurve{{{0, 1, {}, {}}, {0.25f, 0, {}, {}}}};

  void StartFlash();
  // Ends a flash at once (a thing reused from its pool starts plain).
  void Reset();

  bool Flashing() const { return flashing_; }
  int FlashCount() const { return flashCount_; }
  // How white the thing is now: 1 at the start of a flash, 0 at rest.
  float BlendAmount() const;

 protected:
  void OnDisable() override;

 private:
  engine::Routine Fade();

  bool flashing_ = false;
  bool fading_ = false;
  float elapsed_ = 0;
  int flashCount_ = 0;
};

}  // namespace game
