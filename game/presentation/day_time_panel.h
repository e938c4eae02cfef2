#pragma once

#include "engine/scene/behaviour.h"
#include "game/core/enums.h"

namespace game {

// The clock of the heads-up display: day number, season and the hand of the time of day.
class DayTimePanel : public engine::Behaviour {
 public:
  void Init(float timePerDay) { timePerDay_ = timePerDay; }
  void SetDay(int day) { day_ = day; }
  void SetSeason(Season season) { season_ = season; }
  void SetTime(float time) { time_ = time; }

  float TimePerDay() const { return timePerDay_; }
  int Day() const { return day_; }
  Season CurrentSeason() const { return season_; }
  float Time() const { return time_; }
  // The hand's position through the day, 0 to 1.
  float DayFraction() const { return timePerDay_ > 0 ? time_ / timePerDay_ : 0; }

 private:
  float timePerDay_ = 0;
  int day_ = 0;
  Season season_ = Season::Spring;
  float time_ = 0;
};

}  // namespace game
