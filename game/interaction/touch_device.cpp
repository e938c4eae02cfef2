/*
 * Keeps one instance across scenes and latches its flag at the first touch; nothing here clears
 * it.
 */
#include "game/interaction/touch_device.h"

#include "engine/engine.h"
#include "engine/input/input.h"

namespace game {

void TouchDevice::Awake() {
  if (instance && instance != this) {
    gameObject().Destroy();
    return;
  }
  instance = this;
  gameObject().DontDestroyOnLoad();
}

void TouchDevice::Update() {
  if (!isTouchDevice && engine().input().TouchCount() > 0) isTouchDevice = true;
}

TouchDevice::~TouchDevice() {
  // A duplicate being destroyed must not clear the pointer to the surviving instance.
  if (instance == this) instance = nullptr;
}

}  // namespace game
