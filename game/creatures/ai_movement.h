#pragma once

#include "engine/core/event.h"
#include "engine/math/vec.h"
#include "engine/scene/behaviour.h"
#include "game/core/enums.h"

namespace engine {
class Animator;
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace game {

class AI;
class ObjectWobbleRotation;

// The movement every field creature shares: idling for a while, wandering to random points of
// the level, walking to a target, running off the level when fleeing. Moves the creature's body
// in the physics step, turns its sprites toward the way it goes and drives their wobble. Kinds
// decide in their AI what arrival means; they never move the body themselves.
class AIMovement : public engine::Behaviour {
 public:
  // A countdown in whole seconds of game time that checks its creature's state once a second.
  struct SecondsTimer {
    bool running = false;
    int secondsLeft = 0;
    float elapsed = 0;
  };

  engine::Animator* animator = nullptr;
  engine::Rigidbody2D* rigidBody = nullptr;
  AI* ai = nullptr;
  engine::GameObject* spritesTransform = nullptr;
  ObjectWobbleRotation* objectWobble = nullptr;
  float walkSpeed = 0.5f;
  float runSpeed = 2;
  float currentSpeed = 0.5f;
  float lastSpeed = 0;
  bool run = false;
  engine::Vec2 targetPosition;
  engine::Vec2 direction;
  bool reachedDestination = false;
  float objectWobbleSpeed = 1;
  float velocity = 0;
  int minIdleTime = 3;
  int maxIdleTime = 15;
  int minWanderTime = 30;
  int maxWanderTime = 60;
  SecondsTimer idleTimer;
  SecondsTimer wanderTimer;
  engine::Event<> onReachDestination;
  engine::Event<bool> onMoveChange;
  engine::Bounds worldInScreenBounds;

  bool IsMoving() const { return isMoving; }
  // Raises onMoveChange when the value changes.
  void SetIsMoving(bool value);

  virtual void Reset();
  virtual void Disable();
  virtual void StartState();
  virtual void IdleEnd();
  virtual void Wander();
  virtual void WanderEnd();
  virtual void Flee();
  void Idle();
  void StopWandering();
  bool MoveTo(engine::Vec3 position);
  // Stops `range` short of the position, on the creature's side.
  bool MoveTo(engine::Vec3 position, float range);
  // 20 units out from the world origin, on the creature's side.
  engine::Vec2 GetClosestLocationOutOfLevel() const;

  // The pieces of movement that creatures without this machine (the menu's walkers) share.
  // The unit vector of `v`, or zero when it is no longer than 0.00001.
  static engine::Vec2 Unit(engine::Vec2 v);
  // Asks the body to step toward `target` at `speed` unless `arrived`; gives the measured speed.
  static float StepToward(engine::Rigidbody2D& body, engine::Vec2 target, float speed, bool arrived,
                          float step);
  // Mirrors "Sprites" to the way of travel; only the exact scales 1 and -1 are ever switched.
  static void Face(engine::GameObject& sprites, float directionX);
  // The wobble runs at its authored speed while walking and stands still at rest.
  static void DriveWobble(ObjectWobbleRotation& wobble, float authoredSpeed, float velocity,
                          float currentSpeed);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  virtual void TargetReachedCheck();
  // One frame of a running countdown; true when it ran out.
  bool Advance(SecondsTimer& timer, AIState state, float deltaTime);

 private:
  void StartTimer(SecondsTimer& timer, AIState state, int minSeconds, int maxSeconds);

  bool isMoving = false;
};

}  // namespace game
