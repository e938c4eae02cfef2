#pragma once

#include "engine/scene/behaviour.h"

namespace game {

// Remembers for the whole run of the program that a touch has been seen.
class TouchDevice : public engine::Behaviour {
 public:
  // The one live instance; a second one made when a scene is entered again removes itself.
  static inline TouchDevice* instance = nullptr;

  // Also when the engine goes without destroying the objects kept across scenes.
  ~TouchDevice() override;

  bool isTouchDevice = false;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace game
