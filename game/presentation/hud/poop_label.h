#pragma once

#include "engine/scene/behaviour.h"

namespace game {

class TextWobbleEffect;

// The fertiliser count of the heads-up display.
class PoopLabel : public engine::Behaviour {
 public:
  PoopLabel();

  TextWobbleEffect* label = nullptr;

  void OnPoopAmountChange(int amount, int change);

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Subscription listener_;
};

}  // namespace game
