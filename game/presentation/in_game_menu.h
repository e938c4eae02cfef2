#pragma once

#include "game/presentation/gui_panel.h"

namespace game {

// The menu opened in play: the game stands still behind it.
class InGameMenu : public GUIPanel {
 public:
  void Show(bool value) override;
};

}  // namespace game
