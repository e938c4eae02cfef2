/*
 * Decides once, at Start, whether the object is active; without a TouchDevice it is hidden.
 */
#include "game/interaction/touch_controls.h"

#include "engine/scene/game_object.h"
#include "game/interaction/touch_device.h"

namespace game {

void TouchControls::Start() {
  gameObject().SetActive(TouchDevice::instance && TouchDevice::instance->isTouchDevice);
}

}  // namespace game
