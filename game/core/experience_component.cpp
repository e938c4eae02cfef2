/*
 * Raises the level as experience grows, with both numbers kept in the save record. SetExperience
 * stores the new total, lets LevelUp climb the curve and then reports. The thresholds on either
 * side of the current level are cached here, so Awake must set them first and LevelUp must move
 * them with the level.
 */
#include "game/core/experience_component.h"

#include <algorithm>

#include "engine/engine.h"
#include "game/core/current_records.h"
#include "game/persistence/save_load_controller.h"

namespace game {

void ExperienceComponent::Awake() {
  // The curve's last key is the highest level.
  maxLevel_ = static_cast<int>(levelProgressing.LastTime());
  const int level = GetLevel();
  experienceNextLevel_ = Curve(level + 1);
  experienceLastLevel_ = level > 0 ? Curve(level) : 0.0f;
}

void ExperienceComponent::Start() {
  onExperienceChange.Raise(Experience(), 0.0f, GetLevel(), GetPercentageToNextLevel());
  onLevelChange.Raise(GetLevel(), 0);
}

float ExperienceComponent::Experience() const {
  const SaveData* record = CurrentRecords::Save();
  return record ? record->experience : 0.0f;
}

int ExperienceComponent::GetLevel() const {
  const SaveData* record = CurrentRecords::Save();
  return record ? record->level : 0;
}

void ExperienceComponent::SetLevel(int level) {
  if (SaveData* record = CurrentRecords::Save()) record->level = level;
}

// The old total is read before it is overwritten, and the event comes after the level check, so
// listeners see the new level.
void ExperienceComponent::SetExperience(float value) {
  const float old = Experience();
  if (SaveData* record = CurrentRecords::Save()) record->experience = value;
  AddedExperience();
  onExperienceChange.Raise(value, value - old, GetLevel(), GetPercentageToNextLevel());
}

void ExperienceComponent::AddedExperience() {
  if (Experience() >= experienceNextLevel_) LevelUp();
}

void ExperienceComponent::LevelUp() {
  int count = 0;
  // One gain can cross several levels. With totals of 100, 250 and 450 for levels 1 to 3, going
  // from 0 to 300 ends at level 2 with a count of 2.
  while (Experience() >= experienceNextLevel_ && GetLevel() < maxLevel_) {
    SetLevel(GetLevel() + 1);
    experienceLastLevel_ = experienceNextLevel_;
    experienceNextLevel_ = Curve(GetLevel() + 1);
    ++count;
  }
  onLevelChange.Raise(GetLevel(), count);
}

float ExperienceComponent::GetPercentageToNextLevel() const {
  if (GetLevel() >= maxLevel_) return 1.0f;
  const float span = experienceNextLevel_ - experienceLastLevel_;
  // Avoids dividing by zero on a flat stretch of the curve.
  if (span <= 0) return 1.0f;
  return std::clamp((Experience() - experienceLastLevel_) / span, 0.0f, 1.0f);
}

std::string ExperienceComponent::GetLabel() const {
  const int gained = static_cast<int>(Experience() - experienceLastLevel_);
  const int needed = static_cast<int>(experienceNextLevel_ - experienceLastLevel_);
  return std::to_string(gained) + "/" + std::to_string(needed);
}

}  // namespace game
