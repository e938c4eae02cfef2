#pragma once

#include "game/presentation/gui_panel.h"

namespace game {

class ToolTip;

// The menu opened in play: the game stands still behind it while it is open.
class InGameMenu : public GUIPanel {
 public:
  ToolTip* gameSavedToolTip = nullptr;

  void Show(bool value) override;
  void Continue();
  void SaveGame();
  void MainMenu();

 protected:
  void Awake() override;

 private:
  bool leaving_ = false;
};

}  // namespace game
