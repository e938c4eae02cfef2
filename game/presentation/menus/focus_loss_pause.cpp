/*
 * Compares the window's focus with the previous frame's and opens the menu only on the frame it is
 * lost, so a menu closed while unfocused stays closed.
 */
#include "game/presentation/menus/focus_loss_pause.h"

#include "engine/engine.h"
#include "game/presentation/menus/accessibility.h"
#include "game/presentation/menus/in_game_menu.h"

namespace game {

void FocusLossPause::Update() {
  const bool focused = engine().platform().windowFocused;
  if (wasFocused_ && !focused && menu && !menu->show && Accessibility::PauseOnFocusLoss(engine()))
    menu->Show(true);
  wasFocused_ = focused;
}

}  // namespace game
