#pragma once

#include <string>

#include "engine/scene/behaviour.h"

namespace game {

// Base of every thing spawned into the world. A spawned thing initialises once in its life,
// resets at every (re)use, and hands itself back to its spawner's pool when it leaves play.
class SpawnObject : public engine::Behaviour {
 public:
  // The template id: also the content record id of the thing and the key of its pool.
  std::string id;
  // The thing has left play and is (or is about to be) back in its pool.
  bool disabled = false;

  virtual void Init();
  // Called at every spawn; `gameLoaded` tells the restoring of a saved thing from a new arrival.
  virtual void Reset(bool gameLoaded);
  virtual void DisableObject();
  // Hands the thing back after `seconds` of game time, unless it left play before.
  virtual void DisableObjectDelayed(float seconds);

  bool Initialized() const { return initiliazed; }

 protected:
  // Things placed directly in a scene rather than spawned initialise on their first frame.
  void Start() override;

  bool initiliazed = false;

 private:
  engine::Routine DisableAfter(float seconds);
};

}  // namespace game
