#pragma once

#include <functional>

#include "engine/math/vec.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/rect.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class ItemData;
class PickUpLabelsController;
class TextWobbleEffect;

// One pick-up line ("Carrot 2 (7)" beside the carrot's icon): rises a little and fades.
class PickUpLabel : public engine::Behaviour {
 public:
  PickUpLabelsController* pickUpLabelsController = nullptr;
  engine::RectTransform* rectTransform = nullptr;
  engine::Text* labelText = nullptr;
  engine::Image* iconImage = nullptr;
  engine::Vec2 startPosition;
  bool show = false;
  engine::Color startLabelColor;
  engine::Color endLabelColor;
  // From the elapsed fade time (a third of the seconds shown) to the fraction faded: held for
  // the first half, then gone by nine tenths.
  std::function<float(float)> colorFade = [](float t) { return (t - 0.5f) / 0.4f; };
  float fadeTime = 0;

  void Show(const ItemData& item, int amount, int totalAmount);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Hide();
};

}  // namespace game
