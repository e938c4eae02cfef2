/*
 * Finds the scene's wet overlay and, after each turn of the arm, passes it the sprinkler's
 * position, angle and reach.
 */
#include "game/items/sprinkler.h"

#include "engine/engine.h"
#include "game/field/wet_overlay.h"

namespace game {

void Sprinkler::Awake() {
  SpinningObject::Awake();
  if (auto* overlay = scene().Find("WetOverlay")) wetOverlay = overlay->GetComponent<WetOverlay>();
}

void Sprinkler::Spun(float degrees) {
  if (wetOverlay) wetOverlay->Sprinkler(gameObject().Position().XY(), degrees, sprayRadius);
}

}  // namespace game
