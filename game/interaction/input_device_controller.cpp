#include "game/interaction/input_device_controller.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "game/interaction/touch_device.h"

namespace game {

void InputDeviceController::Awake() {
  Listen(engine().input().onEvent,
         [this](const engine::InputEvent& event, const engine::InputDevice& device) {
           OnInputEvent(event, &device);
         });
}

void InputDeviceController::Start() {
  onInputDeviceChange.Raise(inputDevice, nullptr);
}

void InputDeviceController::OnInputEvent(const engine::InputEvent& event,
                                         const engine::InputDevice* device) {
  if (!device || device->className.empty()) return;
  // Plugging a device in or out is nobody using it.
  if (event.type == engine::InputEventType::DeviceAdded ||
      event.type == engine::InputEventType::DeviceRemoved)
    return;
  // A touch screen's own events mean touch at once, not only from the next frame on (when the
  // touch device has seen the touch), which would pass for a gamepad in between.
  if (device->className == "Touchscreen" && TouchDevice::instance)
    TouchDevice::instance->isTouchDevice = true;
  if (TouchDevice::instance && TouchDevice::instance->isTouchDevice) {
    // Once a touch has been seen, the game stays in touch mode.
    if (inputDevice != PlayerInputDevice::Touch) Change(PlayerInputDevice::Touch, nullptr);
    return;
  }
  const bool keyboardOrMouse = device->className == "Keyboard" || device->className == "Mouse";
  if (useGamePad || !keyboardOrMouse) {
    if (inputDevice != PlayerInputDevice::GamePad) Change(PlayerInputDevice::GamePad, device);
    return;
  }
  if (inputDevice != PlayerInputDevice::KeyboardMouse)
    Change(PlayerInputDevice::KeyboardMouse, device);
}

void InputDeviceController::Change(PlayerInputDevice kind, const engine::InputDevice* device) {
  inputDevice = kind;
  onInputDeviceChange.Raise(kind, device);
}

}  // namespace game
