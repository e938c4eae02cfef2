#pragma once

#include "game/items/item.h"

namespace game {

// A coin that appeared by itself: gone after half a minute unless collected.
class Coin : public Item {
 public:
  float showTime = 30;

  void Reset(bool gameLoaded) override;
  void StartTimer();
  void Collect() override;
  bool TimerRunning() const { return showTimer_ != 0; }

 private:
  engine::Routine Expire(int timer);

  // The running expiry wait; 0 for none. Each wait has its own number, so a cancelled wait
  // that wakes up later does nothing.
  int showTimer_ = 0;
  int timersStarted_ = 0;
};

}  // namespace game
