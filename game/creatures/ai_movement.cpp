/*
 * Moves a creature by a small state machine whose state lives in its AI. Wander, Flee and MoveTo
 * set a target; FixedUpdate steps the body toward it and records velocity, while Update runs the
 * countdowns, checks for arrival, turns the sprites and drives the wobble. Arrival is raised as
 * onReachDestination, and the AI's default handler calls back into this class for the next target.
 * The AI component must sit on the same object, since its state is read without a check.
 */
#include "game/creatures/ai_movement.h"

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "game/core/game_controller.h"
#include "game/core/utils.h"
#include "game/creatures/ai.h"
#include "game/presentation/effects/sprite_wobble_effect.h"

namespace game {

namespace {
constexpr float kNear = 0.00001f;
// A step is not cut short at the target, so arrival is a circle rather than a point; a step of
// 0.02 seconds at speed 2 covers 0.04.
constexpr float kArrival = 0.1f;
constexpr float kOutOfLevel = 20;
}  // namespace

engine::Vec2 AIMovement::Unit(engine::Vec2 v) {
  const float length = v.Length();
  return length <= kNear ? engine::Vec2{} : v * (1.0f / length);
}

float AIMovement::StepToward(engine::Rigidbody2D& body, engine::Vec2 target, float speed,
                             bool arrived, float step) {
  const engine::Vec2 p = body.Position();
  const engine::Vec2 q = p + Unit(target - p) * (step * speed);
  if (!arrived) body.MovePosition(q);
  // The request is carried out by the step itself, so the body still stands at p here.
  return (body.Position() - q).Length() / step;
}

void AIMovement::Face(engine::GameObject& sprites, float directionX) {
  const float scaleX = sprites.LocalScale().x;
  if (directionX < 0 && scaleX == 1) {
    sprites.SetLocalScale({-1, 1});
  } else if (directionX > 0 && scaleX == -1) {
    sprites.SetLocalScale({1, 1});
  }
}

void AIMovement::DriveWobble(ObjectWobbleRotation& wobble, float authoredSpeed, float velocity,
                             float currentSpeed) {
  // An authored speed of 3 stays 3 at full pace, walking or running, since velocity is divided by
  // the current speed; the test keeps a zero speed out of the division.
  wobble.speedMultiplier = currentSpeed != 0 ? authoredSpeed * velocity / currentSpeed : 0.0f;
}

void AIMovement::Awake() {
  ai = gameObject().GetComponent<AI>();
  rigidBody = gameObject().GetComponent<engine::Rigidbody2D>();
  animator = gameObject().GetComponent<engine::Animator>();
  spritesTransform = gameObject().FindChild("Sprites");
  if (spritesTransform) objectWobble = spritesTransform->GetComponent<ObjectWobbleRotation>();
  // Remembered here because DriveWobble later overwrites the multiplier.
  if (objectWobble) objectWobbleSpeed = objectWobble->speedMultiplier;
  currentSpeed = walkSpeed;
  if (const engine::Camera* camera = engine().graphics().MainCamera()) {
    const float h = camera->orthographicSize;
    worldInScreenBounds = {camera->gameObject().Position(), {camera->Aspect() * h, h, 0}};
  }
}

void AIMovement::Start() {
  // Listeners hear the initial value once, since SetIsMoving stays silent while nothing changes.
  onMoveChange.Raise(isMoving);
}

void AIMovement::SetIsMoving(bool value) {
  if (isMoving == value) return;
  isMoving = value;
  onMoveChange.Raise(value);
}

void AIMovement::Reset() {
  lastSpeed = 0;
  isMoving = false;
  run = false;
  currentSpeed = walkSpeed;
}

void AIMovement::Disable() {
  idleTimer = {};
  wanderTimer = {};
}

void AIMovement::StartTimer(SecondsTimer& timer, AIState state, int minSeconds, int maxSeconds) {
  timer = {true, engine().random().Range(minSeconds, maxSeconds), 0};
  // The state must be set before the timer starts, or the countdown is dropped at once.
  if (ai->state != state) timer = {};
}

bool AIMovement::Advance(SecondsTimer& timer, AIState state, float deltaTime) {
  if (!timer.running) return false;
  timer.elapsed += deltaTime;
  if (timer.elapsed < 1) return false;
  // One call counts at most one second and carries the rest over; a timer of 3 returns true on its
  // third counted second.
  timer.elapsed -= 1;
  if (--timer.secondsLeft <= 0) {
    timer = {};
    return true;
  }
  // A countdown that finds its state changed at a check ends without effect.
  if (ai->state != state) timer = {};
  return false;
}

void AIMovement::Idle() {
  ai->state = AIState::Idle;
  run = false;
  currentSpeed = walkSpeed;
  velocity = 0;
  SetIsMoving(false);
  // Started before the event, so a handler that calls MoveTo can cancel it.
  StartTimer(idleTimer, AIState::Idle, minIdleTime, maxIdleTime);
  // Entering Idle counts as an arrival: kinds that then look for a target leave Idle at once.
  reachedDestination = true;
  onReachDestination.Raise();
}

void AIMovement::IdleEnd() {
  idleTimer = {};
  Wander();
}

void AIMovement::Wander() {
  // The event must go out before MoveTo writes isMoving, and the state must be Wander by then, or
  // MoveTo could change it to Move and clear the wander countdown.
  SetIsMoving(true);
  ai->state = AIState::Wander;
  MoveTo(Utils::GetRandomLocationInLevel(engine().random(), GameController::levelBounds));
  // Wandering on keeps the first deadline.
  if (!wanderTimer.running) StartTimer(wanderTimer, AIState::Wander, minWanderTime, maxWanderTime);
}

void AIMovement::WanderEnd() {
  wanderTimer = {};
  Idle();
}

void AIMovement::StopWandering() {
  // The state stays Wander and the walk goes on; the next Wander call starts a fresh countdown.
  wanderTimer.running = false;
}

void AIMovement::Flee() {
  SetIsMoving(true);
  ai->state = AIState::Flee;
  MoveTo(GetClosestLocationOutOfLevel());
  run = true;
  currentSpeed = runSpeed;
}

void AIMovement::StartState() {
  if (ai->state == AIState::Idle) {
    Idle();
  } else if (ai->state == AIState::Wander) {
    Wander();
  }
}

bool AIMovement::MoveTo(engine::Vec3 position) {
  reachedDestination = false;
  // Written directly: a creature that was idle starts moving without a motion event.
  isMoving = true;
  targetPosition = position.XY();
  direction = Unit(targetPosition - gameObject().Position().XY());
  if (ai->state != AIState::Wander && ai->state != AIState::Flee) ai->state = AIState::Move;
  idleTimer = {};
  if (ai->state != AIState::Wander) wanderTimer = {};
  return true;
}

bool AIMovement::MoveTo(engine::Vec3 position, float range) {
  if (range != 0) {
    const engine::Vec3 toCreature = gameObject().Position() - position;
    const float length = toCreature.Length();
    // From (10, 0) toward (4, 0) with range 2 the target becomes (6, 0). A creature already closer
    // is sent back out to that distance.
    if (length > kNear) position = position + toCreature * (range / length);
  }
  return MoveTo(position);
}

engine::Vec2 AIMovement::GetClosestLocationOutOfLevel() const {
  // From (3, 4) the unit vector is (0.6, 0.8), so the target is (12, 16).
  return Unit(gameObject().Position().XY()) * kOutOfLevel;
}

void AIMovement::Update() {
  const float deltaTime = engine().time().deltaTime;
  if (Advance(idleTimer, AIState::Idle, deltaTime)) IdleEnd();
  if (Advance(wanderTimer, AIState::Wander, deltaTime)) WanderEnd();
  if (velocity != lastSpeed && objectWobble)
    DriveWobble(*objectWobble, objectWobbleSpeed, velocity, currentSpeed);
  if (ai->state == AIState::Wander || ai->state == AIState::Move || ai->state == AIState::Flee)
    TargetReachedCheck();
  if (spritesTransform) Face(*spritesTransform, direction.x);
  lastSpeed = velocity;
}

void AIMovement::TargetReachedCheck() {
  if (reachedDestination) return;
  if ((gameObject().Position().XY() - targetPosition).Length() < kArrival) {
    // Set before the event: a handler's MoveTo clears the flag for its new target, and setting it
    // afterwards would undo that.
    reachedDestination = true;
    onReachDestination.Raise();
  }
}

void AIMovement::FixedUpdate() {
  // Velocity keeps its last value on this return, which is why Idle zeroes it itself.
  if (!rigidBody || ai->state == AIState::Idle || ai->state == AIState::Attack) return;
  velocity = StepToward(*rigidBody, targetPosition, currentSpeed, reachedDestination,
                        engine().time().fixedDeltaTime);
}

}  // namespace game
