#include "game/presentation/menus/main_menu.h"

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "game/interaction/input_device_controller.h"

namespace game {

void MainMenu::Awake() {
  GUIPanel::Awake();
  // The system pointer belongs to the mouse: on a gamepad or by touch it would only be in the way.
  if (inputDeviceController) {
    Listen(inputDeviceController->onInputDeviceChange,
           [this](PlayerInputDevice device, const engine::InputDevice* cause) {
             engine().platform().systemCursorVisible = device == PlayerInputDevice::KeyboardMouse;
             // In play the input controller follows the device with the control scheme; here no
             // one else does, and the scheme of the last game would shut out the other devices'
             // menu buttons (the keyboard's Enter and Escape after a game by pad).
             if (cause) {
               engine().input().actions().SwitchControlScheme(
                   device == PlayerInputDevice::GamePad ? "GamePad" : "KeyboardMouse", cause->id);
             }
             // Shown without OpenMenu, this panel is passed over by the focusing of open panels:
             // a pad picked up at the main menu would find its focus nowhere.
             if (animator && animator->GetBool("Show")) Focus();
           });
  }
}

void MainMenu::SetUp() {
  GUIPanel::SetUp();
  // Shown from the start without OpenMenu, so `show` stays false.
  if (animator) animator->SetBool("Show", true);
  // The device may have been reported before this first frame (a pad button let go as the scene
  // changed), when there was nothing shown to focus yet.
  Focus();
  // An in-game menu left open when returning here had paused the game.
  engine().time().timeScale = 1;
}

void MainMenu::QuitGame() {
  engine().platform().quitRequested = true;
}

}  // namespace game
