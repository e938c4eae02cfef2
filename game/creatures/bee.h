#pragma once

#include <memory>

#include "engine/core/event.h"
#include "game/creatures/pet.h"

namespace game {

class Beehive;
class Flower;
class ObjectsController;
class PlantsController;

// The hive's bee: hungry, it flies to the nearest flower that carries nectar, takes it home,
// and the hive turns it into honey. A bee without a hive leaves play.
class Bee : public Pet {
 public:
  PlantsController* plantsController = nullptr;
  ObjectsController* objectsController = nullptr;
  Beehive* beehive = nullptr;
  Flower* targetFlower = nullptr;

  void Reset(bool gameLoaded) override;
  // Finds its hive by the saved cell; without one there it leaves play.
  void Load(const PetSaveData& data) override;
  void FindNewTarget() override;
  void EatFood() override;
  void OnReachedDestination() override;
  void DisableObject() override;
  std::shared_ptr<PetSaveData> GetSaveData() const override;
  virtual void OnFlowerDisabled();

  void EnterBeehive();
  void SetTargetFlower(Flower* flower);
  void GoBeehive();
  void StopTargetingFlower();
  void SetBeehive(Beehive* hive) { beehive = hive; }

 protected:
  void Awake() override;

 private:
  engine::Subscription flowerSubscription_;
};

}  // namespace game
