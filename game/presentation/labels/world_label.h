#pragma once

#include <string>

#include "engine/math/vec.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/rect.h"

namespace engine {
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace game {

class LabelsController;

// A short text over the world ("+2", "12xp"): pops up, drifts up on a small random arc under
// a steady pull, fades, and returns to its pool.
class WorldLabel : public engine::Behaviour {
 public:
  LabelsController* labelsController = nullptr;
  engine::TextRenderer* label = nullptr;
  float showTime = 0.5f;
  float time = 0;
  bool show = false;
  bool hidden = true;
  float fadeSpeed = 5;
  engine::Color defaultColor;
  engine::Color colorStart;
  engine::Color colorEnd;
  engine::Vec3 force;

  virtual void UpdateColor();
  virtual void ShowBubble();
  virtual void ShowBubble(const std::string& text);
  virtual void ShowBubble(const std::string& text, engine::Color color);
  virtual void InitBubble();
  virtual void HideBubble();
  virtual void BubbleHidden();

 protected:
  void Awake() override;
  void Update() override;
  // The colour that fades: the text's here, the panel's for coin labels.
  virtual engine::Color FadedColor() const;
  virtual void SetFadedColor(engine::Color color);
  void SetText(const std::string& text);
};

// A coin amount on a small panel: the panel fades, the text with it.
class CoinLabel : public WorldLabel {
 public:
  engine::SpriteRenderer* panel = nullptr;

  void UpdateColor() override;
  void BubbleHidden() override;

 protected:
  void Awake() override;
  engine::Color FadedColor() const override;
  void SetFadedColor(engine::Color color) override;

 private:
  float textAlpha_ = 1;
};

// The "not enough coins" bubble; its text is its template's.
class NotEnoughCoinsLabel : public CoinLabel {
 public:
  void BubbleHidden() override;
};

}  // namespace game
