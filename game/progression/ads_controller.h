#pragma once

#include <functional>

#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/math/vec.h"
#include "engine/scene/behaviour.h"

namespace game {

class GridController;

// The rewarded break and what it gives: the bonus multiplier (double gains for a minute) and
// a free land tile. A break here always completes at once, with success.
class AdsController : public engine::Behaviour {
 public:
  // The first controller made; cleared when it goes.
  static inline AdsController* instance = nullptr;

  ~AdsController() override;

  GridController* gridController = nullptr;
  bool ads = true;
  bool multiplierBonus = false;
  float bonusTime = 60;
  float multiplier = 2;
  engine::Vec3 tilePosition;
  std::function<void()> rewardCallback;
  // Seconds of bonus left.
  engine::Event<float> onBonusTimerUpdate;
  // The bonus started (true) or ended.
  engine::Event<bool> onMultiplierBonusUpdate;

  void ShowRewardedBreak(std::function<void()> callback);
  // The bonus factor: `multiplier` while the bonus runs, else 1.
  float GetMultiplierBonus() const { return multiplierBonus ? multiplier : 1.0f; }
  bool HasMultiplierBonus() const { return multiplierBonus; }
  void ReceiveMultiplierBonus();
  void SetTilePosition(engine::Vec3 position) { tilePosition = position; }
  void ReceiveFreeLand();

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine Bonus();
};

}  // namespace game
