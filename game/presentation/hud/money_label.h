#pragma once

#include <cstdint>

#include "engine/math/vec.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/rect.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class MoneyComponent;
class TextWobbleEffect;

// The coin count of the heads-up display, with a small figure beside it that sums the changes
// of the last few seconds and drifts away as it fades.
class MoneyLabel : public engine::Behaviour {
 public:
  // The plain money text (drawn under the shown one as its shadow).
  engine::Text* parent = nullptr;
  TextWobbleEffect* amount = nullptr;
  engine::Text* changeLabel = nullptr;
  engine::RectTransform* changeLabelRect = nullptr;
  engine::Vec2 changeLabelPosition;
  engine::Color startColor;
  engine::Color endColor;
  MoneyComponent* moneyComponent = nullptr;
  int32_t change = 0;
  int32_t timeInterval = 3;
  float time = 0;
  engine::Vec2 direction;

  void SetText(uint64_t coins, int32_t changed);

 protected:
  void Start() override;
  void Update() override;

 private:
  void Publish();
};

}  // namespace game
