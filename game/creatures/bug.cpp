/*
 * Gives a bug a limited life that ends by timeout or by the net. Reset starts it wandering and
 * draws its lifetime, OneSecondUpdate counts that down and varies the speed, and a click with the
 * net pays the player. Both endings go through DisableObject, which hands the bug back to its
 * controller.
 */
#include "game/creatures/bug.h"

#include "engine/engine.h"
#include "engine/physics/collider_2d.h"
#include "game/core/game_controller.h"
#include "game/creatures/ai_movement.h"
#include "game/creatures/bugs_controller.h"
#include "game/interaction/my_cursor.h"
#include "game/items/items_controller.h"
#include "game/persistence/bug_save_data.h"
#include "game/presentation/audio/sound_component.h"
#include "game/presentation/audio/sounds_controller.h"

namespace game {

void Bug::Init() {
  AI::Init();
  soundComponent = gameObject().GetComponent<SoundComponent>();
  if (auto* controller = scene().Find("GameController")) {
    gameController = controller->GetComponent<GameController>();
    bugsController = controller->GetComponent<BugsController>();
    itemsController = controller->GetComponent<ItemsController>();
    soundsController = controller->GetComponent<SoundsController>();
  }
}

void Bug::Reset(bool gameLoaded) {
  AI::Reset(gameLoaded);
  if (collider) collider->SetEnabled(true);
  state = AIState::Wander;
  if (aiMovement) {
    aiMovement->Wander();
    aiMovement->run = false;
    aiMovement->currentSpeed = aiMovement->walkSpeed;
  }
  // A loaded bug draws no lifetime, as Load fills in the seconds it had left.
  if (!gameLoaded) secondsAlive = engine().random().Range(secondsAliveMin, secondsAliveMax);
}

void Bug::Load(const BugSaveData& data) {
  secondsAlive = data.secondsAlive;
}

void Bug::OneSecondUpdate() {
  if (disabled) return;
  // With 2 seconds left, the first call leaves 1 and the second reaches 0 and removes the bug.
  secondsAlive -= 1;
  if (secondsAlive <= 0) {
    DisableObject();
    return;
  }
  if (aiMovement)
    aiMovement->currentSpeed = engine().random().Range(aiMovement->walkSpeed, aiMovement->runSpeed);
}

void Bug::OnReachedDestination() {
  FindNewTarget();
}

void Bug::OnClick(MyCursor& cursor) {
  if (disabled || cursor.type != CursorType::Net) return;
  CatchedByPlayer();
}

void Bug::CatchedByPlayer() {
  // Experience, coins and sound all come before DisableObject, while the bug is still in play at
  // the place where it was caught.
  const engine::Vec3 position = gameObject().Position();
  if (gameController) gameController->ReceiveExperiencePoints(position, xp);
  if (bugsController) bugsController->Caught(*this);
  if (soundsController) soundsController->PlayAudioClip(position, "bug_catch");
  DisableObject();
}

void Bug::DisableObject() {
  // Caught on the very tick its life ran out: it leaves once.
  if (disabled) return;
  AI::DisableObject();
  // This takes it off the controller's active list, so it is no longer saved and frees a place for
  // another.
  if (bugsController) bugsController->DisableObject(gameObject());
}

std::shared_ptr<BugSaveData> Bug::GetSaveData() const {
  return std::make_shared<BugSaveData>(id, gameObject().Position(), gameObject().WorldRotation(),
                                       secondsAlive);
}

}  // namespace game
