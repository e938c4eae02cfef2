/*
 * Stores the new state before calling OpenMenu or CloseMenu, so overrides can read it.
 */
#include "game/presentation/gui_panel.h"

namespace game {

void GUIPanel::Show(bool value) {
  show = value;
  if (show) {
    OpenMenu();
  } else {
    CloseMenu();
  }
}

}  // namespace game
