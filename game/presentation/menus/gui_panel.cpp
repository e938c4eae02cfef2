#include "game/presentation/menus/gui_panel.h"

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/ui/selectable.h"
#include "game/interaction/input_device_controller.h"

namespace game {

void GUIPanel::Awake() {
  if (auto* controller = scene().Find("GameController"))
    inputDeviceController = controller->GetComponent<InputDeviceController>();
  if (!inputDeviceController) return;
  inputDevice = inputDeviceController->inputDevice;
  Listen(inputDeviceController->onInputDeviceChange,
         [this](PlayerInputDevice device, const engine::InputDevice*) {
           OnInputDeviceChange(device);
         });
}

void GUIPanel::Start() {
  SetUp();
}

void GUIPanel::SetUp() {
  FindAnimator();
}

void GUIPanel::FindAnimator() {
  if (animator) return;
  if (auto* menuPanel = gameObject().FindChild("MenuPanel"))
    animator = menuPanel->GetComponent<engine::Animator>();
}

void GUIPanel::ToggleShow() {
  Show(!show);
}

void GUIPanel::Show(bool value) {
  show = value;
  if (show) {
    OpenMenu();
  } else {
    CloseMenu();
  }
}

void GUIPanel::OpenMenu() {
  if (!show || !OwnsFocus()) focusBefore_ = engine().ui().Selected();
  show = true;
  // A panel may be opened by a peer before its own first frame.
  FindAnimator();
  if (animator) animator->SetBool("Show", true);
  Focus();
}

void GUIPanel::CloseMenu() {
  show = false;
  FindAnimator();
  if (animator) animator->SetBool("Show", false);
  // The focus must not stay on an element sliding out of view: it goes back to where it was
  // before this panel opened (a dialog over a menu), or nowhere.
  if (OwnsFocus()) {
    engine::Selectable* back = focusBefore_;
    const bool usable = back && back->IsActiveAndEnabled() && back->Interactable() &&
                        inputDevice != PlayerInputDevice::KeyboardMouse;
    engine().ui().SetSelected(usable ? back : nullptr);
  }
  focusBefore_ = nullptr;
}

void GUIPanel::Focus() {
  if (inputDevice == PlayerInputDevice::KeyboardMouse) {
    engine().ui().SetSelected(nullptr);
  } else {
    engine().ui().SetSelected(firstSelectedObject);
  }
}

void GUIPanel::OnInputDeviceChange(PlayerInputDevice device) {
  inputDevice = device;
  if (show) Focus();
}

bool GUIPanel::OwnsFocus() const {
  const engine::Selectable* selected = engine().ui().Selected();
  if (!selected) return false;
  for (const engine::GameObject* up = &selected->gameObject(); up; up = up->Parent()) {
    if (up == &gameObject()) return true;
  }
  return false;
}

}  // namespace game
