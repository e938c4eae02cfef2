#pragma once

#include "game/presentation/menus/gui_panel.h"

namespace game {

class LoadMenu;
class TextWobbleEffect;

// "Delete the game in slot N?" with Yes and No.
class DeleteSaveMenu : public GUIPanel {
 public:
  LoadMenu* loadMenu = nullptr;
  int slotID = -1;
  TextWobbleEffect* title = nullptr;

  void DeleteSaveGame(int slot);
  void Yes();
  void No();

 protected:
  void Awake() override;
  void SetUp() override;

 private:
  void Retitle();
};

}  // namespace game
