/*
 * Walks a backdrop creature to a point and gives it back on arrival. MoveTo sets the goal,
 * FixedUpdate moves the body and records its speed in velocity, and Update uses that speed for the
 * wobble and then checks the distance left. Arrival runs DisableObject, which passes the creature
 * to its controller.
 */
#include "game/creatures/main_menu_ai.h"

#include "engine/engine.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/creatures/ai_movement.h"
#include "game/creatures/main_menu_ai_controller.h"
#include "game/presentation/effects/sprite_wobble_effect.h"

namespace game {

namespace {
constexpr float kArrival = 0.1f;
}  // namespace

void MainMenuAI::Awake() {
  AI::Awake();
  if (auto* controller = scene().Find("GameController"))
    mainMenuAIController = controller->GetComponent<MainMenuAIController>();
  if (objectWobble) objectWobbleSpeed = objectWobble->speedMultiplier;
  currentSpeed = walkSpeed;
}

void MainMenuAI::Init() {
  AI::Init();
  rigidBody = gameObject().GetComponent<engine::Rigidbody2D>();
  spritesTransform = gameObject().FindChild("Sprites");
  if (spritesTransform) objectWobble = spritesTransform->GetComponent<ObjectWobbleRotation>();
}

void MainMenuAI::MoveTo(engine::Vec2 position) {
  // A creature used again still carries the flag from its last arrival, and with it set
  // TargetReachedCheck would not end the new walk.
  reachedDestination = false;
  targetPosition = position;
  FlipSpritesInDirection(AIMovement::Unit(position - gameObject().Position().XY()));
}

void MainMenuAI::FlipSpritesInDirection(engine::Vec2 direction) {
  if (spritesTransform) AIMovement::Face(*spritesTransform, direction.x);
}

void MainMenuAI::Update() {
  if (velocity != lastSpeed && objectWobble)
    AIMovement::DriveWobble(*objectWobble, objectWobbleSpeed, velocity, currentSpeed);
  TargetReachedCheck();
  lastSpeed = velocity;
}

void MainMenuAI::TargetReachedCheck() {
  if (!reachedDestination && !disabled &&
      (gameObject().Position().XY() - targetPosition).Length() < kArrival)
    DisableObject();
}

void MainMenuAI::FixedUpdate() {
  if (!rigidBody) return;
  const float step = engine().time().fixedDeltaTime;
  velocity =
      AIMovement::StepToward(*rigidBody, targetPosition, currentSpeed, reachedDestination, step);
}

void MainMenuAI::DisableObject() {
  // Set before the creature is handed back, so that later checks do not hand it back again.
  reachedDestination = true;
  AI::DisableObject();
  if (mainMenuAIController) mainMenuAIController->DisableObject(gameObject());
}

}  // namespace game
