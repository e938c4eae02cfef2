#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "game/creatures/ai.h"

namespace engine {
class ParticleEmitter;
}

namespace game {

class Food;
class ItemsController;
class PetSaveData;
class PetsController;
class SoundComponent;

// A creature that lives on the field: hungry ten seconds after a meal, it walks to the nearest
// food lying about and eats it, and after every few meals drops fertiliser (or, by chance, its
// special item). The hand strokes it.
class Pet : public AI {
 public:
  PetsController* petsController = nullptr;
  ItemsController* itemsController = nullptr;
  SoundComponent* soundComponent = nullptr;
  engine::ParticleEmitter* loveParticles = nullptr;
  Food* targetFood = nullptr;
  float range = 0.1f;
  bool hungry = false;
  int foodEaten = 0;
  int poopFood = 3;
  std::string dropItem = "poop";
  std::string specialDropItem;
  float specialDropChance = 1;

  void Reset(bool gameLoaded) override;
  void FindNewTarget() override;
  void OnReachedDestination() override;
  void OnClick(MyCursor& cursor) override;

  virtual void Load(const PetSaveData& data);
  virtual void EatFood();
  virtual void OnItemDisabled();
  virtual std::shared_ptr<PetSaveData> GetSaveData() const;

  void Poop();
  void SetTargetFood(Food* food);
  void StopTargetingFood();

 protected:
  void Awake() override;
  void OnEnable() override;
  engine::Routine Hunger();

 private:
  engine::Subscription foodSubscription_;
};

}  // namespace game
