#pragma once

#include <string>
#include <vector>

#include "engine/scene/behaviour.h"

namespace game {

// The notice that a level-up has unlocked a tool. Keeps the notices asked for, in order, until
// the player has seen them.
class UnlocksPanel : public engine::Behaviour {
 public:
  void ShowToolUnlockPanel(const std::string& toolID) { shownTools_.push_back(toolID); }
  const std::vector<std::string>& ShownTools() const { return shownTools_; }

 private:
  std::vector<std::string> shownTools_;
};

}  // namespace game
