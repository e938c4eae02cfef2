#pragma once

#include "engine/core/routine.h"
#include "engine/scene/behaviour.h"

namespace game {

// The short white flash of a thing that was hit, used or that drops something.
class FlashComponent : public engine::Behaviour {
 public:
  float flashTime = 0.25f;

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
