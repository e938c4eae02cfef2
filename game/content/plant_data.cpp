/*
 * Tracks a plant's harvest counts and unlock points, and raises an event when the points change.
 * AddItems earns points, CanUpgrade tells whether one may be spent and Upgrade spends it.
 */
#include "game/content/plant_data.h"

namespace game {

// Written by hand, so a new field must be added here or copies get its default. The change event
// is left out: a copy starts without the original's listeners.
PlantData::PlantData(const PlantData& other)
    : DataObject(other),
      xp(other.xp),
      cost(other.cost),
      unlockLevel(other.unlockLevel),
      seasons(other.seasons),
      incorrectSeasonPenalty(other.incorrectSeasonPenalty),
      growTime(other.growTime),
      itemTime(other.itemTime),
      decreaseSunSpeed(other.decreaseSunSpeed),
      decreaseWaterSpeed(other.decreaseWaterSpeed),
      decreasePoopSpeed(other.decreasePoopSpeed),
      minItems(other.minItems),
      maxItems(other.maxItems),
      range(other.range),
      damage(other.damage),
      coolDown(other.coolDown),
      items(other.items),
      totalCollectedItems_(other.totalCollectedItems_),
      unlockPoints_(other.unlockPoints_),
      totalUnlockPoints_(other.totalUnlockPoints_) {}

PlantData::~PlantData() = default;

void PlantData::SetUnlockPoints(int points) {
  unlockPoints_ = points;
  onUnlockPointsChange.Raise();
}

void PlantData::Upgrade() {
  // The unlimited mark is negative and returns here too, so it is never counted down.
  if (unlockPoints_ <= 0) return;
  --unlockPoints_;
  onUnlockPointsChange.Raise();
}

bool PlantData::CanUpgrade() const {
  return unlockPoints_ == kUnlimitedPoints || unlockPoints_ > 0;
}

void PlantData::AddItems(int amount) {
  totalCollectedItems_ += amount;
  items += amount;
  // Counted from the lifetime total, so RemoveItems costs no points. If a point took 10 items, a
  // total going from 8 to 31 would earn 3, all granted at once if none were before.
  const int earned = totalCollectedItems_ / kItemsPerPoint;
  if (totalUnlockPoints_ < earned) {
    const int granted = earned - totalUnlockPoints_;
    // Points without limit stay without limit; adding to the -1 mark would end them.
    if (unlockPoints_ != kUnlimitedPoints) unlockPoints_ += granted;
    onUnlockPointsChange.Raise();
    totalUnlockPoints_ += granted;
  }
}

void PlantData::RemoveItems(int amount) {
  items -= amount;
}

}  // namespace game
