#pragma once

#include <memory>

#include "game/creatures/ai.h"

namespace game {

class BugSaveData;
class BugsController;
class GameController;
class ItemsController;
class SoundComponent;
class SoundsController;

// A butterfly: flutters about the level for a limited life, at a new speed every second, and
// pays experience and coins when the net catches it.
class Bug : public AI {
 public:
  GameController* gameController = nullptr;
  BugsController* bugsController = nullptr;
  ItemsController* itemsController = nullptr;
  SoundsController* soundsController = nullptr;
  SoundComponent* soundComponent = nullptr;
  float xp = 1;
  float range = 0.1f;
  int value = 1;
  int secondsAlive = 0;
  int secondsAliveMin = 30;
  int secondsAliveMax = 60;

  void Init() override;
  void Reset(bool gameLoaded) override;
  void OneSecondUpdate() override;
  // A bug stops at its point until its wander timer ends.
  void FindNewTarget() override {}
  void DisableObject() override;
  void OnReachedDestination() override;
  void OnClick(MyCursor& cursor) override;

  virtual void Load(const BugSaveData& data);
  virtual void CatchedByPlayer();
  virtual std::shared_ptr<BugSaveData> GetSaveData() const;
};

}  // namespace game
