#pragma once

#include <cstdint>

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"

namespace game {

class SoundComponent;

// The coin balance. It lives in the current save record, so it is saved with everything else;
// this component changes it and announces every change.
class MoneyComponent : public engine::Behaviour {
 public:
  // New balance, signed change.
  engine::Event<uint64_t, int32_t> onMoneyUpdate;
  // Amount spent, signed change.
  engine::Event<uint64_t, int32_t> onMoneySpend;

  // A negative amount takes money away, never below 0.
  void AddMoney(int32_t amount);
  void AddMoney(uint64_t amount);
  // Callers check HasMoney first; should one not, the balance stops at 0.
  void ReduceMoney(int32_t amount);
  void ReduceMoney(uint64_t amount);
  bool HasMoney(int32_t amount) const;
  bool HasMoney(uint64_t amount) const;
  uint64_t GetMoney() const;

 protected:
  void Start() override;

 private:
  void SetBalance(uint64_t balance);
  void Play(const char* clip);

  SoundComponent* soundComponent_ = nullptr;
};

}  // namespace game
