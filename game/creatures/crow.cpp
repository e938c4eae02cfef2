/*
 * Adds looks and calls to the enemy's behaviour: one child object is shown on the ground and
 * another in flight. Calls come at random intervals and at each attack start, with a negative
 * `soundTimer` meaning none is due.
 */
#include "game/creatures/crow.h"

#include "engine/engine.h"
#include "game/creatures/ai_movement.h"
#include "game/presentation/audio/sound_component.h"

namespace game {

void Crow::Init() {
  Enemy::Init();
  soundComponent = gameObject().GetComponent<SoundComponent>();
  if (auto* sprites = gameObject().FindChild("Sprites")) {
    crowObject = sprites->FindChild("Ground");
    crowFlyObject = sprites->FindChild("Flying");
  }
}

void Crow::Reset(bool gameLoaded) {
  Enemy::Reset(gameLoaded);
  // Back from the pool it may still wear the look it left with.
  OnMoveChange(aiMovement && aiMovement->IsMoving());
  SoundTimer();
}

void Crow::SoundTimer() {
  soundTimer = engine().random().Range(minWaitTimeSound, maxWaitTimeSound);
}

void Crow::Play() {
  if (soundComponent) soundComponent->PlayAudioClip("crow");
}

void Crow::Update() {
  Enemy::Update();
  if (soundTimer < 0) return;
  soundTimer -= engine().time().deltaTime;
  if (soundTimer < 0) {
    Play();
    // Drawing a new wait lifts the timer above 0 again; left negative, it would silence the crow
    // for good.
    SoundTimer();
  }
}

void Crow::StartAttack() {
  Enemy::StartAttack();
  Play();
}

void Crow::DisableObject() {
  if (disabled) return;
  Enemy::DisableObject();
  // Switches the calls off until Reset draws a new wait.
  soundTimer = -1;
}

void Crow::OnMoveChange(bool isMoving) {
  if (crowObject) crowObject->SetActive(!isMoving);
  if (crowFlyObject) crowFlyObject->SetActive(isMoving);
}

}  // namespace game
