#pragma once

#include "engine/scene/behaviour.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class ExperienceComponent;
class TextWobbleEffect;

// The experience bar of the heads-up display: fills towards the next level, one full bar per
// level gained, with the current and next level on either side.
class ExperienceBar : public engine::Behaviour {
 public:
  ExperienceComponent* experienceComponent = nullptr;
  // The bar's fill; its right inset hides the part not yet earned.
  engine::RectTransform* mask = nullptr;
  TextWobbleEffect* currentLabel = nullptr;
  TextWobbleEffect* nextLabel = nullptr;
  TextWobbleEffect* xpLabel = nullptr;
  float barWidth = 0;
  float startBarWidth = 0;
  float targetBarWidth = 0;
  int level = 0;
  int levelUps = 0;
  float t = 0;
  float speed = 1;
  bool lerping = false;

  void SetExperienceBar(float experience, float change, int newLevel, float percentage);
  void OnLevelUp(int newLevel, int levelUpCount);

  float RightInset() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void SetInset(float inset);
  void SetLevelLabels(int current);
  bool firstFrame_ = false;
};

}  // namespace game
