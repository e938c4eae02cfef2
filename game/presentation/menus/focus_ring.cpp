/*
 * Mirrors the target's focus onto the ring late in each frame, switching the ring only when the
 * two differ.
 */
#include "game/presentation/menus/focus_ring.h"

#include "engine/scene/game_object.h"
#include "engine/ui/selectable.h"

namespace game {

void FocusRing::LateUpdate() {
  if (!target || !ring) return;
  const bool focused = target->Focused() && target->IsActiveAndEnabled();
  if (ring->ActiveSelf() != focused) ring->SetActive(focused);
}

}  // namespace game
