#pragma once

#include <array>
#include <string>

#include "engine/scene/behaviour.h"
#include "game/core/enums.h"

namespace engine {
class Image;
}

namespace game {

class TextWobbleEffect;

// The clock, day and season read-out of the heads-up display, fed by the day controller.
class DayTimePanel : public engine::Behaviour {
 public:
  TextWobbleEffect* clockLabel = nullptr;
  TextWobbleEffect* dayLabel = nullptr;
  engine::Image* seasonImage = nullptr;
  TextWobbleEffect* seasonLabel = nullptr;
  // Spring, Summer, Fall, Winter.
  std::array<std::string, 4> seasonSprites{"spring", "summer", "fall", "winter"};
  float minuteDuration = 1;
  int currentDay = 0;

  void Init(float timePerDay);
  void SetTime(float currentTime);
  void SetDay(int day);
  void SetSeason(Season season);
  // Redraws the texts that are built from a format, after a change of language.
  void LanguageUpdate();

  // "hh:mm" for a time of day: hours are not wrapped at 24.
  static std::string FormatClock(float currentTime, float minuteDuration);

  float TimePerDay() const { return minuteDuration * 1440; }
  int Day() const { return currentDay; }
  Season CurrentSeason() const { return season_; }
  float Time() const { return time_; }
  float DayFraction() const { return TimePerDay() > 0 ? time_ / TimePerDay() : 0; }

 protected:
  void Awake() override;

 private:
  Season season_ = Season::Spring;
  float time_ = 0;
};

}  // namespace game
