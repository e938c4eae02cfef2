/*
 * Calls the action on Cancel while enabled; an empty action does nothing.
 */
#include "game/presentation/menus/cancel_action.h"

#include "engine/engine.h"

namespace game {

void CancelAction::OnEnable() {
  ListenWhileEnabled(engine().ui().onCancel, [this] {
    if (action) action();
  });
}

}  // namespace game
