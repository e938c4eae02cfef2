/*
 * Runs a bee's round trip between flower and hive, steered by `hungry`, `targetFlower` and the
 * movement state. A hungry bee picks the nearest flower, and on arrival takes its nectar, stops
 * being hungry and heads for the hive; there it hands the nectar over and is hungry again.
 * FindNewTarget chooses each leg and OnReachedDestination ends it. Loading needs the hive at its
 * saved cell, or the bee leaves play.
 */
#include "game/creatures/bee.h"

#include "engine/engine.h"
#include "game/creatures/ai_movement.h"
#include "game/creatures/pets_controller.h"
#include "game/field/flower.h"
#include "game/field/plants_controller.h"
#include "game/items/beehive.h"
#include "game/items/objects_controller.h"
#include "game/persistence/bee_save_data.h"

namespace game {

void Bee::Awake() {
  Pet::Awake();
  if (auto* controller = scene().Find("GameController")) {
    plantsController = controller->GetComponent<PlantsController>();
    objectsController = controller->GetComponent<ObjectsController>();
  }
}

void Bee::Reset(bool gameLoaded) {
  // A bee arrives hungry and has never eaten: not the pet's reset.
  AI::Reset(gameLoaded);
  foodEaten = 0;
  hungry = true;
}

void Bee::Load(const PetSaveData& data) {
  Pet::Load(data);
  beehive = nullptr;
  const auto* record = dynamic_cast<const BeeSaveData*>(&data);
  // An empty cell, or one holding something other than a hive, gives null and ends in the branch
  // that removes the bee.
  if (record && objectsController) {
    beehive = dynamic_cast<Beehive*>(
        objectsController->GetObjectOnGridPosition(record->GetBeehiveGridPosition()));
  }
  if (beehive) {
    beehive->AssignBeeToBeehive(*this);
  } else {
    engine().log().Info("A bee without its beehive leaves the field");
    DisableObject();
  }
}

void Bee::FindNewTarget() {
  if (!hungry) {
    GoBeehive();
    return;
  }
  SetTargetFlower(plantsController
                      ? plantsController->GetNearestFlower(gameObject().Position(), true)
                      : nullptr);
}

void Bee::SetTargetFlower(Flower* flower) {
  // The old flower is released even when the new one is null, so a bee holds at most one flower
  // and one subscription.
  StopTargetingFlower();
  if (!aiMovement) return;
  if (!flower) {
    aiMovement->Wander();
    return;
  }
  targetFlower = flower;
  flowerSubscription_ = flower->onPlantDisabled.Subscribe([this] { OnFlowerDisabled(); });
  flower->Targeted(this);
  aiMovement->StopWandering();
  state = AIState::Move;
  aiMovement->MoveTo(flower->gameObject().Position(), range);
}

void Bee::StopTargetingFlower() {
  if (!targetFlower) return;
  // Unsubscribing comes first, so nothing that releasing the flower sets off can call back into
  // this bee.
  flowerSubscription_.Reset();
  targetFlower->StopTargeted();
  targetFlower = nullptr;
}

void Bee::GoBeehive() {
  if (!aiMovement || !beehive) return;
  aiMovement->StopWandering();
  state = AIState::Move;
  aiMovement->MoveTo(beehive->gameObject().Position(), range);
}

void Bee::OnReachedDestination() {
  // Arriving in a state other than Move belongs to no errand, so the bee just chooses again.
  if (state != AIState::Move) {
    FindNewTarget();
  } else if (targetFlower) {
    EatFood();
  } else if (!hungry) {
    EnterBeehive();
  }
}

void Bee::EatFood() {
  // The nectar must be taken before the release, which clears `targetFlower`; callers make sure
  // there is one.
  targetFlower->TakeNectar();
  StopTargetingFlower();
  // Cleared before FindNewTarget, which would otherwise pick another flower instead of the hive.
  hungry = false;
  FindNewTarget();
}

void Bee::EnterBeehive() {
  hungry = true;
  if (beehive) beehive->ReceiveNectar();
  FindNewTarget();
}

void Bee::OnFlowerDisabled() {
  StopTargetingFlower();
  FindNewTarget();
}

// Without a hive a bee has nowhere to take nectar and no cell to be saved with: it lets go of
// what it aimed for and goes back to the pool.
void Bee::DisableObject() {
  if (disabled) return;
  StopTargetingFlower();
  StopTargetingFood();
  beehive = nullptr;
  AI::DisableObject();
  if (petsController) petsController->DisableObject(gameObject());
}

std::shared_ptr<PetSaveData> Bee::GetSaveData() const {
  // The hive is saved as its grid cell, the key Load searches by; (-1, -1) stands for no hive.
  const engine::Vec2Int cell = beehive ? beehive->gridPosition : engine::Vec2Int{-1, -1};
  return std::make_shared<BeeSaveData>(id, gameObject().Position(), gameObject().WorldRotation(),
                                       hungry, foodEaten, cell.x, cell.y);
}

}  // namespace game
