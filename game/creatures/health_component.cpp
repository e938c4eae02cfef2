/*
 * Holds a health amount and tells listeners of its changes. Damage passes DoDamage's filters and
 * goes through SetHealthValue, which raises the change event; a result of 0 then raises
 * onDestroyed, so listeners hear of the change before the fall.
 */
#include "game/creatures/health_component.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/core/utils.h"
#include "game/presentation/labels/labels_controller.h"

namespace game {

namespace {
float Fraction(float value, float maximum) {
  return std::clamp(value / maximum, 0.0f, 1.0f);
}
}  // namespace

void HealthComponent::Awake() {
  if (auto* controller = scene().Find("GameController"))
    labelsController = controller->GetComponent<LabelsController>();
}

void HealthComponent::SetHealthValue(float value) {
  // Not a number would stick in the meter forever: such a hit changes nothing.
  if (std::isnan(value)) value = health;
  // Taken before clamping: at health 3 a hit of 5 asks for -2, reports a change of 5 and leaves 0.
  const float change = health - value;
  health = std::clamp(value, 0.0f, maxHealth);
  onHealthChange.Raise(health, maxHealth, change, Fraction(health, maxHealth));
}

void HealthComponent::SetMaxHealth(float value) {
  const float proportion = Fraction(health, maxHealth);
  maxHealth = value;
  // 3 of 5 with a new maximum of 10 gives 0.6 * 10 = 6. The min matters for fractional maxima:
  // full health at 2.7 would otherwise round up to 3.
  health = std::min(value, std::nearbyint(proportion * value));
}

bool HealthComponent::DoDamage(float damage, DamageType damageType) {
  if (!canTakeDamage || shield) return true;
  if (!Utils::TakesDamage(damageType, takesDamages)) return false;
  SetHealthValue(health - damage);
  if (health <= 0) onDestroyed.Raise();
  if (labelsController) {
    // At most two decimals: a hit of 1.234 reads -1.23.
    const float shown = std::round(damage * 100.0f) / 100.0f;
    labelsController->ShowLabel(Utils::GetCachedPrefixFloatString("-", shown),
                                gameObject().Position());
  }
  return true;
}

void HealthComponent::SetHealth(float value, bool callOnHealthChange, bool setMaxHealth) {
  if (setMaxHealth) maxHealth = value;
  if (callOnHealthChange) {
    SetHealthValue(value);
  } else {
    // Stored as given, without the clamp or the event.
    health = value;
  }
  if (value <= 0) onDestroyed.Raise();
}

float HealthComponent::GetPercentageHealth() const {
  return Fraction(health, maxHealth);
}

}  // namespace game
