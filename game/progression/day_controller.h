#pragma once

#include "engine/core/event.h"
#include "engine/render/gradient.h"
#include "engine/scene/behaviour.h"
#include "game/core/enums.h"

namespace game {

class DayTimePanel;
}  // namespace game

namespace engine {
class GlobalLight;
}

namespace game {

// The clock of the world: time of day, day parts, days and the season that follows from the
// day number.
class DayController : public engine::Behaviour {
 public:
  // A day's length unless the scene authors another.
  static constexpr float kTimePerDay = 600;

  DayController();

  engine::GlobalLight* sun = nullptr;
  DayTimePanel* dayTimePanel = nullptr;
  float timePerDay = kTimePerDay;
  int daysPerSeason = 6;
  float currentTime = 300;
  int dayNumber = 1;
  float timeSpeed = 1;
  float colorsTime = 0;
  float colorsUpdateTime = 0.1f;
  // The light over the day (sampled at time / timePerDay) in each season, and the current one.
  engine::Gradient springSunColors;
  engine::Gradient summerSunColors;
  engine::Gradient fallSunColors;
  engine::Gradient winterSunColors;
  const engine::Gradient* sunColors = &springSunColors;
  DayPart currentDayPart = DayPart::Night;
  Season currentSeason = Season::Spring;
  float startMorningTime = 150;
  float startDayTime = 300;
  float startEveningTime = 450;
  float startNightTime = 600;

  engine::Event<int> OnNewDay;
  engine::Event<Season> OnNewSeason;
  engine::Event<DayPart> onDayPartChange;

  Season GetCurrentSeason() const { return currentSeason; }
  void SetDay(int day);
  // The season of the current day: raised even when it did not change.
  void SetSeason();
  // The season of a day number.
  Season SeasonOfDay(int day) const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void DayPartCheck();
  void OnSave();
};

}  // namespace game
