#pragma once

#include <string>

#include "game/presentation/menus/gui_panel.h"

namespace game {

class NoticeMenu;
class OptionsMenu;
class ToolTip;

// The menu opened in play: the game stands still behind it while it is open.
class InGameMenu : public GUIPanel {
 public:
  ToolTip* gameSavedToolTip = nullptr;
  // The volumes and the rest, opened from here in place of this menu's card; the game stays
  // paused until both are closed.
  OptionsMenu* optionsMenu = nullptr;
  // Tells the player when a save failed, and asks before leaving would lose the game.
  NoticeMenu* noticeMenu = nullptr;

  void Show(bool value) override;
  void Continue();
  // Saves in the background; "saved" shows once the save is on disk, a notice if it failed.
  void SaveGame();
  // Saves and leaves for the main menu; when the save fails the player is asked first.
  void MainMenu();
  void OpenOptions();
  // Back from the options to this menu.
  void CloseOptions();
  bool OptionsOpen() const;

 protected:
  void Awake() override;

 private:
  void SaveFinished(bool ok, const std::string& reason);
  void Leave();

  bool leaving_ = false;
  bool savePressed_ = false;
  // The reason the last save failed, so that an autosave failing again the same way does not
  // interrupt the game each time it tries again.
  std::string toldFailure_;
};

}  // namespace game
