#pragma once

#include "game/presentation/menus/gui_panel.h"

namespace game {

class OptionsMenu;
class ToolTip;

// The menu opened in play: the game stands still behind it while it is open.
class InGameMenu : public GUIPanel {
 public:
  ToolTip* gameSavedToolTip = nullptr;
  // The volumes and the rest, opened from here in place of this menu's card; the game stays
  // paused until both are closed.
  OptionsMenu* optionsMenu = nullptr;

  void Show(bool value) override;
  void Continue();
  void SaveGame();
  void MainMenu();
  void OpenOptions();
  // Back from the options to this menu.
  void CloseOptions();
  bool OptionsOpen() const;

 protected:
  void Awake() override;

 private:
  bool leaving_ = false;
};

}  // namespace game
