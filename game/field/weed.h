#pragma once

#include "game/field/plant.h"

namespace game {

class HealthComponent;
class ShakeComponent;
class SoundsController;

// A weed: comes up by itself, grows without care, smothers the plant on its cell at the end of
// each cycle or now and then spreads to a free neighbour. Every tool hits it, clicked or
// hovering; a young weed goes with one hit, a grown one takes three.
class Weed : public Plant {
 public:
  HealthComponent* healthComponent = nullptr;
  SoundsController* soundsController = nullptr;
  // The camera's shake, nudged when a weed is pulled.
  ShakeComponent* cameraShake = nullptr;
  float startHealth = 1;
  float fullGrownHealth = 3;

  void Init() override;
  void Reset(bool gameLoaded) override;
  void SecondTick() override {}
  void FullyGrown() override;
  void DropItem() override;
  void RemovePlant() override;
  void OnClick(MyCursor& cursor) override;
  void OnMouseOverEvent(MyCursor& cursor) override;
  void CursorInput(MyCursor& cursor) override;
  bool IsWeed() const override { return true; }

  // Damages the weed: the player's tools and the farmers' weeding both come here.
  void Weeding(float value);
};

}  // namespace game
