/*
 * Records each requested label with its text, place and colour, and drops it after its lifetime.
 * The Show methods all end in Add, which appends to one list; Update ages the entries and removes
 * the expired ones. Readers see only what is still in that list.
 */
#include "game/presentation/labels_controller.h"

#include "engine/engine.h"
#include "game/core/utils.h"

namespace game {

void LabelsController::ShowLabel(int damageAmount, engine::Vec3 position) {
  Add(Kind::Plain, Utils::GetCachedFloatString(static_cast<float>(damageAmount)), position, {});
}

void LabelsController::ShowLabel(const std::string& text, engine::Vec3 position) {
  Add(Kind::Plain, text, position, {});
}

void LabelsController::ShowLabel(const std::string& text, engine::Vec3 position,
                                 engine::Color color) {
  Add(Kind::Plain, text, position, color);
}

void LabelsController::ShowCoinLabel(int amount, engine::Vec3 position) {
  Add(Kind::Coin, std::to_string(amount), position, {});
}

void LabelsController::ShowNotEnoughCoinsLabel(engine::Vec3 position) {
  // Holds the seconds left, not a time of day: it is set to 1 and counted down in Update, and
  // requests made before it runs out are dropped.
  if (lastEnoughCoinsLabelShowTime > 0) return;
  lastEnoughCoinsLabelShowTime = kNotEnoughCoinsInterval;
  Add(Kind::NotEnoughCoins, "", position, {});
}

const LabelsController::Label* LabelsController::LastLabel(Kind kind) const {
  for (auto it = labels_.rbegin(); it != labels_.rend(); ++it) {
    if (it->kind == kind) return &*it;
  }
  return nullptr;
}

void LabelsController::Add(Kind kind, std::string text, engine::Vec3 position,
                           std::optional<engine::Color> color) {
  labels_.push_back({kind, std::move(text), position, color, 0});
  // Expiry does not lower this count.
  ++shownCount_[static_cast<int>(kind)];
}

void LabelsController::Update() {
  const float dt = engine().time().deltaTime;
  if (lastEnoughCoinsLabelShowTime > 0) lastEnoughCoinsLabelShowTime -= dt;
  for (auto& label : labels_)
    label.age += dt;
  // New labels join at the back and all age equally, so the oldest is in front and checking there
  // is enough.
  while (!labels_.empty() && labels_.front().age >= kLabelLifetime)
    labels_.pop_front();
}

}  // namespace game
