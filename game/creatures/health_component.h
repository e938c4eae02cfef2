#pragma once

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "game/core/enums.h"

namespace game {

class LabelsController;

// The health meter of anything that can be hurt: creatures and weeds. Filters damage by kind,
// shows each hit as a floating "-" label and reports every change and every fall to 0.
class HealthComponent : public engine::Behaviour {
 public:
  DamageType takesDamages = DamageType::Player;
  // Raised whenever a damage or a set leaves the health at 0 or below, not only the first time.
  engine::Event<> onDestroyed;
  bool canTakeDamage = true;
  bool shield = false;
  LabelsController* labelsController = nullptr;
  // (amount, maxAmount, change, percentage): change is old health minus the value asked for.
  engine::Event<float, float, float, float> onHealthChange;

  float Health() const { return health; }
  // Clamps into [0, MaxHealth] and raises onHealthChange.
  void SetHealthValue(float value);
  float MaxHealth() const { return maxHealth; }
  // Keeps the proportion of health left, rounded to a whole number, without an event.
  void SetMaxHealth(float value);

  // True when the damage was applied or absorbed; false when this kind is not taken.
  bool DoDamage(float damage, DamageType damageType);
  void SetHealth(float value, bool callOnHealthChange, bool setMaxHealth);
  float GetPercentageHealth() const;
  void CanTakeDamage(bool enable) { canTakeDamage = enable; }
  void ToggleShield(bool toggle) { shield = toggle; }
  bool IsFullHealth() const { return health == maxHealth; }

 protected:
  void Awake() override;

 private:
  float health = 3;
  float maxHealth = 5;
};

}  // namespace game
