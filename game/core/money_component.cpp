/*
 * Changes the coin balance in the save record and tells the rest of the game. Each change follows
 * one order: store the balance, update the statistics, raise the events, play the sound. Listeners
 * therefore find the new balance already in place. The signed overloads sort out negative amounts
 * and pass the rest to the unsigned ones.
 */
#include "game/core/money_component.h"

#include <limits>

#include "engine/engine.h"
#include "game/core/current_records.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/audio/sound_component.h"

namespace game {

void MoneyComponent::Start() {
  soundComponent_ = gameObject().GetComponent<SoundComponent>();
  if (auto* statistics = CurrentRecords::Statistics()) {
    statistics->MiscStat("coins_collected", 0);
    statistics->MiscStat("coins_spend", 0);
  }
}

uint64_t MoneyComponent::GetMoney() const {
  const SaveData* record = CurrentRecords::Save();
  return record ? record->money : 0;
}

void MoneyComponent::SetBalance(uint64_t balance) {
  if (SaveData* record = CurrentRecords::Save()) record->money = balance;
}

void MoneyComponent::AddMoney(int32_t amount) {
  if (amount < 0) {
    // Widening a negative amount would wrap the unsigned balance past 0.
    const uint64_t taken = std::min<uint64_t>(GetMoney(), static_cast<uint64_t>(-int64_t{amount}));
    SetBalance(GetMoney() - taken);
    if (auto* statistics = CurrentRecords::Statistics())
      statistics->MiscStat("coins_collected", amount);
    onMoneyUpdate.Raise(GetMoney(), amount);
    Play("collect");
    return;
  }
  // The cast selects the unsigned overload; without it this function would call itself forever.
  AddMoney(static_cast<uint64_t>(amount));
}

void MoneyComponent::AddMoney(uint64_t amount) {
  // The balance stops at its top, as the statistics do, rather than wrap to nearly nothing.
  const uint64_t balance = GetMoney();
  // Compares with the room left, because balance + amount could itself wrap before being tested.
  SetBalance(amount > std::numeric_limits<uint64_t>::max() - balance
                 ? std::numeric_limits<uint64_t>::max()
                 : balance + amount);
  const auto change = static_cast<int32_t>(amount);
  if (auto* statistics = CurrentRecords::Statistics())
    statistics->MiscStat("coins_collected", change);
  onMoneyUpdate.Raise(GetMoney(), change);
  Play("collect");
}

void MoneyComponent::ReduceMoney(int32_t amount) {
  if (amount < 0) {
    // Spending a negative amount is a gain, so it takes the path for added money.
    AddMoney(static_cast<uint64_t>(-int64_t{amount}));
    return;
  }
  ReduceMoney(static_cast<uint64_t>(amount));
}

void MoneyComponent::ReduceMoney(uint64_t amount) {
  const uint64_t balance = GetMoney();
  if (amount > balance) {
    engine().log().Warning("Spending " + std::to_string(amount) + " coins with only " +
                           std::to_string(balance) + ": the balance stops at 0");
    // From here amount is what is really taken: spending 80 with 50 in hand takes 50.
    amount = balance;
  }
  SetBalance(balance - amount);
  const auto change = static_cast<int32_t>(amount);
  if (auto* statistics = CurrentRecords::Statistics()) statistics->MiscStat("coins_spend", change);
  onMoneyUpdate.Raise(GetMoney(), -change);
  onMoneySpend.Raise(amount, -change);
  Play("spend");
}

bool MoneyComponent::HasMoney(int32_t amount) const {
  // Zero or less is always affordable. The test must precede the cast, which would turn -1 into an
  // enormous amount.
  return amount <= 0 || HasMoney(static_cast<uint64_t>(amount));
}

bool MoneyComponent::HasMoney(uint64_t amount) const {
  return GetMoney() >= amount;
}

void MoneyComponent::Play(const char* clip) {
  // Without a sound component, balance changes are simply silent.
  if (soundComponent_) soundComponent_->PlayAudioClip(clip);
}

}  // namespace game
