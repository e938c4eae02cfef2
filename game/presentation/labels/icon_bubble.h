#pragma once

#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/scene/behaviour.h"

namespace game {

// The need icons above a plant ("Icon"): shows each wanted icon in turn, a few seconds apiece.
class IconBubble : public engine::Behaviour {
 public:
  float showTime = 3;

  void Show(bool show);
  // No duplicates: an icon already listed stays listed once. A new icon waits for the next
  // turn, so the bubble keeps its steady beat.
  void AddSpriteToShow(const std::string& sprite);
  void RemoveSpriteToShow(const std::string& sprite);
  void RemoveAllSpritesToShow();
  void ShowNextSprite();

  bool Shown() const { return show_; }
  const std::vector<std::string>& SpritesToShow() const { return spritesToShow_; }
  // The icon on display, or empty when there is none or the bubble is hidden.
  std::string CurrentSprite() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Puts the icon on display into the bubble's sprite, or hides it.
  void Refresh();
  // Turns to the next icon every `showTime` seconds while any is listed.
  void StartCycle();
  engine::Routine Cycle();

  bool show_ = true;
  bool cycling_ = false;
  int currentSpriteId_ = 0;
  std::vector<std::string> spritesToShow_;
  // Stays on display until the next turn, even when it is no longer the one at the index.
  std::string displayed_;
};

}  // namespace game
