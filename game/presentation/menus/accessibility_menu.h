#pragma once

#include "engine/core/event.h"
#include "game/presentation/menus/gui_panel.h"

namespace engine {
class Slider;
}

namespace game {

class TextWobbleEffect;

// Reduce motion, the text size and pause-on-focus-loss, each stored as it is changed.
class AccessibilityMenu : public GUIPanel {
 public:
  TextWobbleEffect* reduceMotionLabel = nullptr;
  TextWobbleEffect* pauseLabel = nullptr;
  engine::Slider* textSizeSlider = nullptr;

  void ToggleReduceMotion();
  void TogglePauseOnFocusLoss();
  void ShowStates();

 protected:
  void SetUp() override;

 private:
  engine::Subscription textSizeSubscription_;
};

}  // namespace game
