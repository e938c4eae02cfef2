#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/math/curve.h"
#include "engine/scene/behaviour.h"

namespace game {

// The player's experience and level. Both live in the current save record; experience is
// cumulative and the level follows it along the authored curve (level -> total experience).
class ExperienceComponent : public engine::Behaviour {
 public:
  // Experience, change, level after the check, fraction of the way to the next level.
  engine::Event<float, float, int, float> onExperienceChange;
  // Level, levels gained by this change (0 for the report at start and at the cap).
  engine::Event<int, int> onLevelChange;

  // Set by the scene from the content before the scene wakes; read at creation.
  engine::Curve levelProgressing;

  float Experience() const;
  // Stores the value, runs the level-up check and announces the change.
  void SetExperience(float value);
  int GetLevel() const;
  float GetAmountToNextLevel() const { return experienceNextLevel_ - Experience(); }
  float GetPercentageToNextLevel() const;
  // "gained/needed" within the current level, whole numbers.
  std::string GetLabel() const;
  int MaxLevel() const { return maxLevel_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void AddedExperience();
  void LevelUp();
  void SetLevel(int level);
  float Curve(int level) const { return levelProgressing.Evaluate(static_cast<float>(level)); }

  int maxLevel_ = 0;
  float experienceNextLevel_ = 0;
  float experienceLastLevel_ = 0;
};

}  // namespace game
