/*
 * Shows one sprite from a list and steps through the list while it holds two or more. The index
 * alone decides what is on display, so whatever changes the list or the index must keep it in
 * range and then call Refresh. The timed routine runs only while the behaviour is active, and
 * OnEnable starts it again.
 */
#include "game/presentation/icon_bubble.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"

namespace game {

void IconBubble::Show(bool show) {
  show_ = show;
  Refresh();
}

void IconBubble::Refresh() {
  auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!renderer) return;
  const std::string sprite = CurrentSprite();
  if (!sprite.empty()) renderer->SetSprite(sprite);
  // With nothing to show the renderer is switched off, as the old sprite is still set on it.
  renderer->SetEnabled(!sprite.empty());
}

void IconBubble::AddSpriteToShow(const std::string& sprite) {
  if (std::find(spritesToShow_.begin(), spritesToShow_.end(), sprite) != spritesToShow_.end())
    return;
  spritesToShow_.push_back(sprite);
  // A first icon shows at once rather than after a full turn.
  if (spritesToShow_.size() == 1) currentSpriteId_ = 0;
  // Two is where turning begins; a third icon joins the routine already running.
  if (spritesToShow_.size() == 2) StartCycle();
  Refresh();
}

void IconBubble::RemoveSpriteToShow(const std::string& sprite) {
  std::erase(spritesToShow_, sprite);
  // Removing any icon while the last of three is on display leaves index 2 past the end, so it
  // returns to 0.
  if (currentSpriteId_ >= static_cast<int>(spritesToShow_.size())) currentSpriteId_ = 0;
  Refresh();
}

void IconBubble::RemoveAllSpritesToShow() {
  spritesToShow_.clear();
  currentSpriteId_ = 0;
  Refresh();
}

void IconBubble::ShowNextSprite() {
  if (spritesToShow_.empty()) return;
  currentSpriteId_ = (currentSpriteId_ + 1) % static_cast<int>(spritesToShow_.size());
  Refresh();
}

std::string IconBubble::CurrentSprite() const {
  if (!show_ || spritesToShow_.empty()) return {};
  return spritesToShow_[currentSpriteId_];
}

void IconBubble::OnEnable() {
  if (spritesToShow_.size() >= 2) StartCycle();
}

void IconBubble::OnDisable() {
  // The engine stops the routine with the behaviour.
  cycling_ = false;
}

void IconBubble::StartCycle() {
  // The flag also covers a list that drops to one and grows back within a single wait: the old
  // routine carries on and no second one starts.
  if (cycling_ || !IsActiveAndEnabled()) return;
  cycling_ = true;
  StartRoutine(Cycle());
}

engine::Routine IconBubble::Cycle() {
  while (spritesToShow_.size() >= 2) {
    co_await engine::Wait(showTime);
    if (spritesToShow_.size() >= 2) ShowNextSprite();
  }
  cycling_ = false;
}

}  // namespace game
