#include "game/items/coin.h"

#include "engine/engine.h"
#include "game/items/items_controller.h"

namespace game {

void Coin::Reset(bool gameLoaded) {
  // A coin from the pool starts without the wait of its earlier life.
  showTimer_ = 0;
  Item::Reset(gameLoaded);
}

void Coin::StartTimer() {
  showTimer_ = ++timersStarted_;
  StartRoutine(Expire(showTimer_));
}

engine::Routine Coin::Expire(int timer) {
  co_await engine::Wait(showTime);
  if (showTimer_ != timer) co_return;
  showTimer_ = 0;
  // Expiry is not a collection: nothing is paid or counted and nobody is told. The coin is
  // still marked as gone, so that nothing can hand it back to its pool a second time.
  disabled = true;
  if (itemsController) itemsController->DisableObject(gameObject());
}

void Coin::Collect() {
  showTimer_ = 0;
  Item::Collect();
}

}  // namespace game
