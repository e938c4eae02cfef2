#pragma once

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "game/core/enums.h"

namespace engine {
struct InputDevice;
struct InputEvent;
}  // namespace engine

namespace game {

// Follows whichever kind of device the player used last: keyboard and mouse, gamepad or
// touch, and says so when it changes.
class InputDeviceController : public engine::Behaviour {
 public:
  PlayerInputDevice inputDevice = PlayerInputDevice::KeyboardMouse;
  // While set, every device but a touch screen counts as a gamepad.
  bool useGamePad = false;
  // The new kind and the device that caused the change (null for none).
  engine::Event<PlayerInputDevice, const engine::InputDevice*> onInputDeviceChange;

  void UsingGamePad(bool value) { useGamePad = value; }
  void OnInputEvent(const engine::InputEvent& event, const engine::InputDevice* device);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Change(PlayerInputDevice kind, const engine::InputDevice* device);
};

}  // namespace game
