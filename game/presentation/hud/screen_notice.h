#pragma once

#include "engine/scene/behaviour.h"

namespace engine {
class Text;
}

namespace game {

// Shows the platform's line for the player (where a screenshot went) for a few seconds of
// real time, then hides.
class ScreenNotice : public engine::Behaviour {
 public:
  engine::Text* label = nullptr;
  float showTime = 4;

 protected:
  void Awake() override;
  void Update() override;

 private:
  float left_ = 0;
};

}  // namespace game
