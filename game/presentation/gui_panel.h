#pragma once

#include "engine/scene/behaviour.h"

namespace game {

// A menu panel that opens and closes.
class GUIPanel : public engine::Behaviour {
 public:
  virtual void ToggleShow() { Show(!show); }
  virtual void Show(bool value);
  virtual void OpenMenu() {}
  virtual void CloseMenu() {}

  bool show = false;
};

}  // namespace game
