#pragma once

#include <deque>
#include <string>
#include <vector>

#include "game/presentation/menus/gui_panel.h"

namespace engine {
class Image;
}

namespace game {

class TextWobbleEffect;

// The card announcing a tool that a level-up has unlocked. Tools unlocked together wait in
// line: each card comes after the one before was closed, in unlock order.
class UnlocksPanel : public GUIPanel {
 public:
  TextWobbleEffect* title = nullptr;
  TextWobbleEffect* description = nullptr;
  // The tool's own picture, named like the tool.
  engine::Image* icon = nullptr;
  // Tool ids still to show, first in first out.
  std::deque<std::string> unlocked;

  void ShowToolUnlockPanel(const std::string& toolID);
  // Closes the card and shows the next one waiting, if any.
  void CloseMenu() override;
  // Every card shown so far, in order (bug reports and scripts).
  const std::vector<std::string>& ShownTools() const { return shown_; }

 protected:
  void Awake() override;

 private:
  void ShowNext();
  std::vector<std::string> shown_;
};

}  // namespace game
