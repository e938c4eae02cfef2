#pragma once

#include <memory>

#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/render/color.h"
#include "game/creatures/ai.h"

namespace engine {
class GameObject;
class ParticleEmitter;
}  // namespace engine

namespace game {

class FarmerSaveData;
class FarmersController;
class Plant;
class PlantsController;
class SoundComponent;

// A hired hand: waters or weeds within a few units of where it stands, one action a second,
// wanders off when nothing is in reach, and draws its job anew every fifth search.
class Farmer : public AI {
 public:
  FarmersController* farmersController = nullptr;
  PlantsController* plantsController = nullptr;
  SoundComponent* soundComponent = nullptr;
  engine::ParticleEmitter* waterParticles = nullptr;
  engine::ParticleEmitter* loveParticles = nullptr;
  Plant* targetPlant = nullptr;
  FarmerState fState = FarmerState::Watering;
  engine::GameObject* wateringCanObj = nullptr;
  engine::GameObject* shovelObj = nullptr;
  float plantRange = 5;
  float range = 0.1f;
  engine::Color wateringColor = engine::Color::White();
  int wateringTime = 0;
  int minWateringTime = 3;
  int maxWateringTime = 10;
  int newFarmerState = 5;

  void Reset(bool gameLoaded) override;
  void FindNewTarget() override;
  void OnReachedDestination() override;
  void OnClick(MyCursor& cursor) override;
  virtual void OnPlantDisabled();

  // A farmer's job and target are not saved: a loaded one starts afresh.
  void Load(const FarmerSaveData& /*data*/) {}
  void SetTargetPlant(Plant* plant);
  void StopTargetingPlant();
  void ChangeFarmerState(FarmerState state);
  std::shared_ptr<FarmerSaveData> GetSaveData() const;
  // Whether a watering or weeding is under way.
  bool Working() const { return working_; }

 protected:
  void Awake() override;

 private:
  engine::Routine WateringPlant(int job);
  engine::Routine WeedingPlant(int job);
  void StopWork();
  void FinishWork();

  engine::Subscription plantSubscription_;
  // Each job's steps carry the number they started with; a new number ends the old steps.
  int job_ = 0;
  bool working_ = false;
};

}  // namespace game
