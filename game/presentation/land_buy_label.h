#pragma once

#include <string>

#include "engine/math/vec.h"
#include "engine/scene/behaviour.h"

namespace game {

// The price shown over a locked land tile after its first shovel press.
class LandBuyLabel : public engine::Behaviour {
 public:
  void ShowLabel(const std::string& text, engine::Vec3 position);
  void HideLabel();

  bool Shown() const { return shown_; }
  const std::string& Text() const { return text_; }
  engine::Vec3 Position() const { return position_; }

 private:
  bool shown_ = false;
  std::string text_;
  engine::Vec3 position_;
};

}  // namespace game
