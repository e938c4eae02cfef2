#pragma once

#include "engine/scene/behaviour.h"
#include "game/core/enums.h"

namespace engine {
class Animator;
class Selectable;
}  // namespace engine

namespace game {

class InputDeviceController;

// Base of every menu panel: opens and closes through the "Show" parameter of its child
// "MenuPanel"'s animation and, on a gamepad or by touch, puts the interface focus on its first
// element so that it can be used without a pointer.
class GUIPanel : public engine::Behaviour {
 public:
  InputDeviceController* inputDeviceController = nullptr;
  engine::Animator* animator = nullptr;
  bool show = false;
  engine::Selectable* firstSelectedObject = nullptr;
  // The kind of device last reported by the device controller.
  PlayerInputDevice inputDevice = PlayerInputDevice::KeyboardMouse;

  virtual void ToggleShow();
  virtual void Show(bool value);
  virtual void OpenMenu();
  virtual void CloseMenu();
  void OnInputDeviceChange(PlayerInputDevice device);
  // The focus as the device kind wants it: the first element on a pad or by touch, else none.
  void Focus();

 protected:
  // Listens to the device controller from creation on, so no report is missed; panels that
  // extend it call this one too.
  void Awake() override;
  void Start() override;
  // The first-frame set-up; panels that extend it call this one first.
  virtual void SetUp();
  // Whether the focused element belongs to this panel.
  bool OwnsFocus() const;

 private:
  void FindAnimator();
  engine::Selectable* focusBefore_ = nullptr;
};

}  // namespace game
