/*
 * Shows listed sprites in turn, holding a copy of the one on display apart from the list. Adding
 * only lists an icon and starts the routine; the display changes when ShowNextSprite runs, from
 * the timer or on removal of the displayed icon. Hiding affects what is drawn, not which icon is
 * held.
 */
#include "game/presentation/labels/icon_bubble.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"

namespace game {

void IconBubble::Awake() {
  ShowNextSprite();
}

void IconBubble::Show(bool show) {
  show_ = show;
  Refresh();
}

void IconBubble::Refresh() {
  auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!renderer) return;
  const std::string sprite = CurrentSprite();
  if (!sprite.empty()) renderer->SetSprite(sprite);
  renderer->SetEnabled(!sprite.empty());
}

void IconBubble::AddSpriteToShow(const std::string& sprite) {
  if (std::find(spritesToShow_.begin(), spritesToShow_.end(), sprite) != spritesToShow_.end())
    return;
  spritesToShow_.push_back(sprite);
  StartCycle();
}

void IconBubble::RemoveSpriteToShow(const std::string& sprite) {
  std::erase(spritesToShow_, sprite);
  // Removing an icon that is not on display leaves the picture and the beat alone.
  if (sprite == displayed_) ShowNextSprite();
}

void IconBubble::RemoveAllSpritesToShow() {
  spritesToShow_.clear();
  ShowNextSprite();
}

void IconBubble::ShowNextSprite() {
  const int count = static_cast<int>(spritesToShow_.size());
  // Testing the next index against the present count also covers a list that has shrunk: index 2
  // with two icons left wraps to 0. An empty list gives 0 and clears the display.
  currentSpriteId_ = currentSpriteId_ + 1 < count ? currentSpriteId_ + 1 : 0;
  displayed_ = count > 0 ? spritesToShow_[currentSpriteId_] : std::string();
  Refresh();
}

std::string IconBubble::CurrentSprite() const {
  return show_ ? displayed_ : std::string();
}

void IconBubble::OnEnable() {
  if (!spritesToShow_.empty()) StartCycle();
}

void IconBubble::OnDisable() {
  // The engine stops the routine with the behaviour.
  cycling_ = false;
}

void IconBubble::StartCycle() {
  // An icon added while inactive is only listed; OnEnable starts the turning later.
  if (cycling_ || !IsActiveAndEnabled()) return;
  cycling_ = true;
  StartRoutine(Cycle());
}

engine::Routine IconBubble::Cycle() {
  while (!spritesToShow_.empty()) {
    co_await engine::Wait(showTime);
    // A hidden bubble holds its icon until it is shown again.
    if (show_ && !spritesToShow_.empty()) ShowNextSprite();
  }
  cycling_ = false;
}

}  // namespace game
