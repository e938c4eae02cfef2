#include "game/creatures/pet.h"

#include "engine/engine.h"
#include "engine/render/particle_emitter.h"
#include "game/creatures/ai_movement.h"
#include "game/creatures/pets_controller.h"
#include "game/interaction/my_cursor.h"
#include "game/items/food.h"
#include "game/items/items_controller.h"
#include "game/persistence/pet_save_data.h"
#include "game/presentation/audio/sound_component.h"

namespace game {

namespace {
// Seconds after a meal (or after its arrival) before a pet looks for food.
constexpr float kHungerDelay = 10;
// Hearts per stroke; a hand resting on the pet strokes it again every second.
constexpr int kLoveHearts = 5;
}  // namespace

void Pet::Awake() {
  AI::Awake();
  if (auto* controller = scene().Find("GameController")) {
    petsController = controller->GetComponent<PetsController>();
    itemsController = controller->GetComponent<ItemsController>();
  }
  soundComponent = gameObject().GetComponent<SoundComponent>();
  loveParticles = gameObject().GetComponentAt<engine::ParticleEmitter>("LoveParticles");
}

// Pets leave play only as bees without a hive, so every enabling is a creature's arrival.
void Pet::OnEnable() {
  StartRoutine(Hunger());
}

engine::Routine Pet::Hunger() {
  co_await engine::Wait(kHungerDelay);
  hungry = true;
  FindNewTarget();
}

void Pet::Reset(bool gameLoaded) {
  AI::Reset(gameLoaded);
  hungry = false;
  foodEaten = 0;
}

void Pet::Load(const PetSaveData& data) {
  hungry = data.hungry;
  foodEaten = data.foodEaten;
}

void Pet::FindNewTarget() {
  SetTargetFood(hungry && itemsController ? itemsController->GetNearestFood(gameObject().Position())
                                          : nullptr);
}

void Pet::SetTargetFood(Food* food) {
  StopTargetingFood();
  if (!aiMovement) return;
  if (!food) {
    aiMovement->Wander();
    return;
  }
  targetFood = food;
  // Chosen: no other creature walks to it.
  food->Targeted(this);
  foodSubscription_ = food->onItemDisabled.Subscribe([this] { OnItemDisabled(); });
  aiMovement->StopWandering();
  state = AIState::Move;
  aiMovement->MoveTo(food->gameObject().Position(), range);
}

void Pet::StopTargetingFood() {
  if (!targetFood) return;
  foodSubscription_.Reset();
  targetFood->StopTargeted();
  targetFood = nullptr;
}

void Pet::OnReachedDestination() {
  if (state == AIState::Move && targetFood) {
    EatFood();
  } else {
    FindNewTarget();
  }
}

void Pet::EatFood() {
  Food* food = targetFood;
  StopTargetingFood();
  food->Eat();
  hungry = false;
  StartRoutine(Hunger());
  // Idle reports an arrival: not hungry now, the pet wanders on.
  if (aiMovement) aiMovement->Idle();
  foodEaten += 1;
  if (foodEaten >= poopFood) {
    Poop();
    foodEaten -= poopFood;
  }
}

void Pet::Poop() {
  std::string item = dropItem;
  if (!specialDropItem.empty() && engine().random().Range(0.0f, 100.0f) < specialDropChance)
    item = specialDropItem;
  if (itemsController) itemsController->SpawnPrefab(item, gameObject().Position(), false);
  if (soundComponent) soundComponent->PlayAudioClip("poop");
}

void Pet::OnItemDisabled() {
  // The food went elsewhere (the player picked it up, or another creature ate it).
  StopTargetingFood();
  FindNewTarget();
}

void Pet::OnClick(MyCursor& cursor) {
  if (cursor.type == CursorType::Hand && loveParticles) loveParticles->Burst(kLoveHearts);
}

std::shared_ptr<PetSaveData> Pet::GetSaveData() const {
  return std::make_shared<PetSaveData>(id, gameObject().Position(), gameObject().WorldRotation(),
                                       hungry, foodEaten);
}

}  // namespace game
