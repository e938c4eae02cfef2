#pragma once

#include "game/presentation/menus/gui_panel.h"

namespace game {

// The first panel of the main-menu scene: play, options, quit.
class MainMenu : public GUIPanel {
 public:
  void QuitGame();

 protected:
  void Awake() override;
  void SetUp() override;
};

}  // namespace game
