/*
 * Runs one of two action lists when InputDeviceController reports a new device kind; without that
 * controller on "GameController" it never subscribes.
 */
#include "game/interaction/player_input_change_event.h"

#include "engine/engine.h"
#include "game/interaction/input_device_controller.h"

namespace game {

void PlayerInputChangeEvent::Awake() {
  auto* controller = scene().Find("GameController");
  auto* devices = controller ? controller->GetComponent<InputDeviceController>() : nullptr;
  if (!devices) return;
  Listen(devices->onInputDeviceChange, [this](PlayerInputDevice kind, const engine::InputDevice*) {
    // The temporary in the last branch makes the whole expression a copy, so an action may alter
    // the member lists during the loop.
    const auto& actions = kind == PlayerInputDevice::GamePad ? changedToGamePad
                          : kind == PlayerInputDevice::KeyboardMouse
                              ? changedToKeyboardMouse
                              : std::vector<std::function<void()>>{};
    for (const auto& action : actions)
      action();
  });
}

}  // namespace game
