#pragma once

#include "engine/math/vec.h"
#include "game/creatures/ai.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace game {

class MainMenuAIController;
class ObjectWobbleRotation;

// A creature crossing the main menu's backdrop: no states, health or pointer, it walks straight
// to its end point facing its way and wobbling like the field's creatures, and goes back to
// its pool when it arrives.
class MainMenuAI : public AI {
 public:
  MainMenuAIController* mainMenuAIController = nullptr;
  ObjectWobbleRotation* objectWobble = nullptr;
  engine::Rigidbody2D* rigidBody = nullptr;
  engine::GameObject* spritesTransform = nullptr;
  float objectWobbleSpeed = 1;
  float velocity = 0;
  float walkSpeed = 0.5f;
  float currentSpeed = 0.5f;
  float lastSpeed = 0;
  bool reachedDestination = false;
  engine::Vec2 targetPosition;

  void Init() override;
  void DisableObject() override;
  void MoveTo(engine::Vec2 position);
  void FlipSpritesInDirection(engine::Vec2 direction);
  void TargetReachedCheck();

 protected:
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
};

}  // namespace game
