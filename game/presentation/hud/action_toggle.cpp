/*
 * Polls the named action each frame and flips the target's own active flag; without a target or
 * action nothing happens.
 */
#include "game/presentation/hud/action_toggle.h"

#include "engine/engine.h"
#include "engine/input/input.h"

namespace game {

void ActionToggle::Update() {
  if (!target) return;
  const engine::InputAction* action = engine().input().actions().Find(actionName);
  if (action && action->WasPressedThisFrame()) target->SetActive(!target->ActiveSelf());
}

}  // namespace game
