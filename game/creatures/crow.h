#pragma once

#include "game/creatures/enemy.h"

namespace engine {
class GameObject;
}

namespace game {

class SoundComponent;

// The crow: sits on the ground with one look and flies with another, caws when it lands and
// now and then while it is about.
class Crow : public Enemy {
 public:
  engine::GameObject* crowObject = nullptr;
  engine::GameObject* crowFlyObject = nullptr;
  SoundComponent* soundComponent = nullptr;
  // Seconds until the next call, or below 0 when none is due.
  float soundTimer = -1;
  float minWaitTimeSound = 30;
  float maxWaitTimeSound = 60;

  void Init() override;
  void Reset(bool gameLoaded) override;
  void StartAttack() override;
  void DisableObject() override;
  void OnMoveChange(bool isMoving) override;

 protected:
  void Update() override;

 private:
  void SoundTimer();
  void Play();
};

}  // namespace game
