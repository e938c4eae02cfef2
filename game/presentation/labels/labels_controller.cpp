/*
 * Shows short-lived labels at world positions, reusing label objects from one pool per kind. Each
 * Show call records the label, then has Take pop or make an object, place it and hand it back to
 * be filled. The Disabled overloads return objects to their pools. The record is separate from the
 * objects: Update ages its entries and drops them after a fixed lifetime.
 */
#include "game/presentation/labels/labels_controller.h"

#include "engine/engine.h"
#include "game/core/utils.h"
#include "game/presentation/labels/world_label.h"

namespace game {

namespace {
template <class T>
T* Pop(std::vector<T*>& pool) {
  if (pool.empty()) return nullptr;
  T* last = pool.back();
  pool.pop_back();
  return last;
}
}  // namespace

void LabelsController::Awake() {
  if (!parent) parent = scene().Find("WorldObjects/Labels");
}

WorldLabel* LabelsController::Take(Kind kind, engine::Vec3 position) {
  WorldLabel* label = nullptr;
  switch (kind) {
    case Kind::Plain:
      label = Pop(labelsPool);
      break;
    case Kind::Coin:
      label = Pop(coinLabelsPool);
      break;
    case Kind::NotEnoughCoins:
      label = Pop(notEnoughCoinsLabelsPool);
      break;
  }
  // The factory is called only when the pool is empty. Without a factory or a parent the result is
  // null and callers skip the display.
  if (!label && makeLabel && parent) {
    label = &makeLabel(*parent, kind);
    label->labelsController = this;
  }
  if (label) label->gameObject().SetPosition(position);
  return label;
}

void LabelsController::ShowLabel(int damageAmount, engine::Vec3 position) {
  ShowLabel(Utils::GetCachedFloatString(static_cast<float>(damageAmount)), position);
}

void LabelsController::ShowLabel(const std::string& text, engine::Vec3 position) {
  // Recorded before Take, so the entry exists even when no label object can be had.
  Record(Kind::Plain, text, position, {});
  if (WorldLabel* label = Take(Kind::Plain, position)) label->ShowBubble(text);
}

void LabelsController::ShowLabel(const std::string& text, engine::Vec3 position,
                                 engine::Color color) {
  Record(Kind::Plain, text, position, color);
  if (WorldLabel* label = Take(Kind::Plain, position)) label->ShowBubble(text, color);
}

void LabelsController::ShowCoinLabel(int amount, engine::Vec3 position) {
  const std::string text = std::to_string(amount);
  Record(Kind::Coin, text, position, {});
  if (WorldLabel* label = Take(Kind::Coin, position)) label->ShowBubble(text);
}

void LabelsController::ShowNotEnoughCoinsLabel(engine::Vec3 position) {
  // Calls that come before the interval has run out are dropped whole, with neither a record nor a
  // label.
  if (lastEnoughCoinsLabelShowTime > 0) return;
  lastEnoughCoinsLabelShowTime = kNotEnoughCoinsInterval;
  Record(Kind::NotEnoughCoins, "", position, {});
  if (WorldLabel* label = Take(Kind::NotEnoughCoins, position)) label->ShowBubble();
}

// The overload follows the static type at the call: a coin label passed as a plain WorldLabel
// would land in the plain pool.
void LabelsController::Disabled(WorldLabel& label) {
  labelsPool.push_back(&label);
}
void LabelsController::Disabled(CoinLabel& label) {
  coinLabelsPool.push_back(&label);
}
void LabelsController::Disabled(NotEnoughCoinsLabel& label) {
  notEnoughCoinsLabelsPool.push_back(&label);
}

// Searches from the newest entry back, and gives null when none of that kind is left. The pointer
// is valid only until Update drops the entry, so it must not be kept.
const LabelsController::Label* LabelsController::LastLabel(Kind kind) const {
  for (auto it = labels_.rbegin(); it != labels_.rend(); ++it) {
    if (it->kind == kind) return &*it;
  }
  return nullptr;
}

void LabelsController::Record(Kind kind, std::string text, engine::Vec3 position,
                              std::optional<engine::Color> color) {
  labels_.push_back({kind, std::move(text), position, color, 0});
  // This count is not lowered when the entry expires. The enum's values serve as indices, so a new
  // kind needs room in the array.
  ++shownCount_[static_cast<int>(kind)];
}

void LabelsController::Update() {
  const float dt = engine().time().deltaTime;
  if (lastEnoughCoinsLabelShowTime > 0) lastEnoughCoinsLabelShowTime -= dt;
  for (auto& label : labels_)
    label.age += dt;
  // Entries join at the back with age 0 and age equally, so the oldest is in front and the loop
  // can stop at the first one still young.
  while (!labels_.empty() && labels_.front().age >= kLabelLifetime)
    labels_.pop_front();
}

}  // namespace game
