/*
 * Stops scaled game time when shown and sets it back to 1 when hidden.
 */
#include "game/presentation/in_game_menu.h"

#include "engine/engine.h"

namespace game {

void InGameMenu::Show(bool value) {
  show = value;
  engine().time().timeScale = value ? 0.0f : 1.0f;
  if (show) {
    OpenMenu();
  } else {
    CloseMenu();
  }
}

}  // namespace game
