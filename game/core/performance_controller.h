#pragma once

#include <string>

#include "engine/engine.h"

namespace game {

// Measures the frame rate shortly after start and decides once per process whether the game
// runs in low-performance mode, in which the costly effects switch themselves off. The watcher
// that measures keeps its object across scene changes: a player may leave the menu before the
// verdict, and the game's effects still hear it.
class PerformanceController : public engine::Behaviour {
 public:
  static PerformanceController* instance;

  PerformanceController();
  ~PerformanceController() override;

  float count = 0;
  float countCombined = 0;
  bool lowPerformance = true;
  int checkTimes = 3;
  engine::Event<bool> onLowPerformance;
  // The resting materials the hit flash puts sprites back on.
  std::string spriteMaterial = "sprite";
  std::string foliageSpriteMaterial = "foliage";

  // Decides from the samples taken; public so the rule can be checked on its own.
  void Decide();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Measure();
};

// A marker for scene objects that only make sense in some builds; it has no behaviour.
class HideOnBuild : public engine::Behaviour {
 public:
  bool hideWebGL = true;
};

}  // namespace game
