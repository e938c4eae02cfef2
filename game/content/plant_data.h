#pragma once

#include "engine/core/event.h"
#include "game/content/data_object.h"
#include "game/core/enums.h"
#include "game/content/plant_float_container.h"

namespace game {

// A plant kind: its price, growth, needs and upgradeable statistics, and the running count of
// its collected crops, which earns upgrade points (one per ten).
class PlantData : public DataObject {
 public:
  static constexpr int kUnlimitedPoints = -1;
  static constexpr int kItemsPerPoint = 10;

  PlantData() = default;
  // A copy carries the values and counters but none of the original's listeners: each scene
  // makes its own records from the authored ones.
  PlantData(const PlantData& other);
  PlantData& operator=(const PlantData&) = delete;
  ~PlantData() override;

  float xp = 1;
  int cost = 10;
  int unlockLevel = 0;
  Season seasons = Season::Spring;
  // Factor on the growth speed while the season is not one of `seasons`.
  float incorrectSeasonPenalty = 0.75f;
  PlantFloatContainer growTime;
  PlantFloatContainer itemTime;
  float decreaseSunSpeed = 0.5f;
  float decreaseWaterSpeed = 0.5f;
  float decreasePoopSpeed = 0.1f;
  int minItems = 3;
  int maxItems = 5;
  PlantFloatContainer range;
  PlantFloatContainer damage;
  PlantFloatContainer coolDown;
  int items = 0;
  engine::Event<> onUnlockPointsChange;

  int UnlockPoints() const { return unlockPoints_; }
  void SetUnlockPoints(int points);
  int TotalCollectedItems() const { return totalCollectedItems_; }
  int TotalUnlockPoints() const { return totalUnlockPoints_; }

  // Spends one point if there is one (unlimited points stay unlimited).
  void Upgrade();
  bool CanUpgrade() const;
  // Counts collected crops; every tenth ever collected grants a point, all in one event.
  void AddItems(int amount);
  void RemoveItems(int amount);

 private:
  int totalCollectedItems_ = 0;
  int unlockPoints_ = 0;
  int totalUnlockPoints_ = 0;
};

}  // namespace game
