/*
 * Runs a field worker's cycle of searching, walking, tending and searching again. FindNewTarget
 * picks a plant or weed by the current job, SetTargetPlant starts the walk, and
 * OnReachedDestination starts a routine that acts once a second until FinishWork lets go of the
 * plant. The routines and the event handler share targetPlant, the plant being tended, and job_,
 * which tells a waiting routine whether it is still the current one. If the target is disabled,
 * OnPlantDisabled ends the work and starts the next search.
 */
#include "game/creatures/farmer.h"

#include "engine/engine.h"
#include "engine/render/particle_emitter.h"
#include "engine/scene/game_object.h"
#include "game/creatures/ai_movement.h"
#include "game/creatures/farmers_controller.h"
#include "game/field/plant.h"
#include "game/field/plants_controller.h"
#include "game/field/weed.h"
#include "game/interaction/my_cursor.h"
#include "game/persistence/farmer_save_data.h"
#include "game/presentation/audio/sound_component.h"

namespace game {

namespace {
constexpr int kSearchesPerJob = 5;
constexpr int kLoveHearts = 5;

FarmerState RandomJob(engine::Random& random) {
  return static_cast<FarmerState>(random.Range(0, 2));
}
}  // namespace

void Farmer::Awake() {
  AI::Awake();
  if (auto* controller = scene().Find("GameController")) {
    farmersController = controller->GetComponent<FarmersController>();
    plantsController = controller->GetComponent<PlantsController>();
  }
  soundComponent = gameObject().GetComponent<SoundComponent>();
  waterParticles =
      gameObject().GetComponentAt<engine::ParticleEmitter>("WateringCan/WaterParticles");
  loveParticles = gameObject().GetComponentAt<engine::ParticleEmitter>("LoveParticles");
  wateringCanObj = gameObject().FindChild("WateringCan");
  shovelObj = gameObject().FindChild("Shovel");
  // Comes last because it switches the shovel and the watering can on or off, and skips a tool
  // that has not been found yet.
  ChangeFarmerState(RandomJob(engine().random()));
}

void Farmer::ChangeFarmerState(FarmerState state) {
  fState = state;
  if (shovelObj) shovelObj->SetActive(state == FarmerState::Weeding);
  if (wateringCanObj) wateringCanObj->SetActive(state == FarmerState::Watering);
}

void Farmer::Reset(bool gameLoaded) {
  AI::Reset(gameLoaded);
  if (aiMovement) aiMovement->StartState();
}

void Farmer::FindNewTarget() {
  // Counts down from 5 and draws a job when the count read is 1: five calls read 5, 4, 3, 2, 1, so
  // the fifth already searches under the new job. The draw may give the same job again.
  const int searches = newFarmerState;
  newFarmerState = searches - 1;
  if (searches == 1) {
    ChangeFarmerState(RandomJob(engine().random()));
    newFarmerState = kSearchesPerJob;
  }
  if (!plantsController) return;
  const engine::Vec3 at = gameObject().Position();
  SetTargetPlant(fState == FarmerState::Weeding
                     ? plantsController->GetWeedInRange(at, plantRange)
                     : plantsController->GetPlantInRange(at, plantRange));
}

void Farmer::SetTargetPlant(Plant* plant) {
  StopTargetingPlant();
  if (!aiMovement) return;
  if (!plant) {
    aiMovement->Wander();
    return;
  }
  // Not marked as targeted: two farmers may well tend the same plant.
  targetPlant = plant;
  plantSubscription_ = plant->onPlantDisabled.Subscribe([this] { OnPlantDisabled(); });
  aiMovement->StopWandering();
  state = AIState::Move;
  aiMovement->MoveTo(plant->gameObject().Position(), range);
}

void Farmer::StopTargetingPlant() {
  if (!targetPlant) return;
  plantSubscription_.Reset();
  targetPlant = nullptr;
}

void Farmer::OnReachedDestination() {
  if (state != AIState::Move || !targetPlant) {
    FindNewTarget();
    return;
  }
  working_ = true;
  StartRoutine(fState == FarmerState::Weeding ? WeedingPlant(++job_) : WateringPlant(++job_));
}

engine::Routine Farmer::WateringPlant(int job) {
  if (waterParticles) waterParticles->Play();
  wateringTime = engine().random().Range(minWateringTime, maxWateringTime);
  while (wateringTime > 0) {
    co_await engine::Wait(1);
    // Checked before anything else after the wait: by now wateringTime and targetPlant may belong
    // to a newer job.
    if (job != job_) co_return;
    wateringTime -= 1;
    if (!targetPlant) break;
    targetPlant->Watering(wateringColor);
  }
  wateringTime = 0;
  FinishWork();
}

engine::Routine Farmer::WeedingPlant(int job) {
  while (targetPlant) {
    co_await engine::Wait(1);
    if (job != job_) co_return;
    if (!targetPlant) break;
    if (auto* weed = dynamic_cast<Weed*>(targetPlant)) weed->Weeding(1);
    // The last pull removes the weed, and its leaving has already sent the farmer on.
    if (job != job_) co_return;
    if (!dynamic_cast<Weed*>(targetPlant)) break;
  }
  FinishWork();
}

void Farmer::StopWork() {
  // A routine asleep in its wait is not stopped here; the new number makes it return when it
  // wakes.
  ++job_;
  working_ = false;
  wateringTime = 0;
  if (waterParticles) waterParticles->Stop();
}

void Farmer::FinishWork() {
  StopWork();
  // The target is cleared before Idle so that the arrival it reports takes the search branch of
  // OnReachedDestination instead of starting on the same plant.
  StopTargetingPlant();
  // Idle reports an arrival, so the next search runs at once.
  if (aiMovement) aiMovement->Idle();
}

void Farmer::OnPlantDisabled() {
  plantSubscription_.Reset();
  targetPlant = nullptr;
  // Work ends before the search, so that the old routine cannot carry on with the plant
  // FindNewTarget picks.
  StopWork();
  FindNewTarget();
}

void Farmer::OnClick(MyCursor& cursor) {
  if (cursor.type == CursorType::Hand && loveParticles) loveParticles->Burst(kLoveHearts);
}

std::shared_ptr<FarmerSaveData> Farmer::GetSaveData() const {
  return std::make_shared<FarmerSaveData>(id, gameObject().Position(),
                                          gameObject().WorldRotation());
}

}  // namespace game
