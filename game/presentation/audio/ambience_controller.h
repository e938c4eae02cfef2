#pragma once

#include "engine/scene/behaviour.h"
#include "game/core/enums.h"

namespace engine {
class AudioSource;
}

namespace game {

class VolumeController;

// Cross-fades the day and the night ambience loops at dawn and dusk, over one second of real
// time.
class AmbienceController : public engine::Behaviour {
 public:
  static constexpr float kFadeSeconds = 1;

  VolumeController* volumeController = nullptr;
  engine::AudioSource* dayAmbience = nullptr;
  engine::AudioSource* nightAmbience = nullptr;
  DayPart currentDayPart = DayPart::Day;

  void OnDayPartChange(DayPart dayPart);
  bool Fading() const { return RunningRoutines() > 0; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  bool NightFalls() const;
  float Volume() const;
  engine::Routine CrossFade();
};

}  // namespace game
