#pragma once

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "game/core/enums.h"

namespace game {

// The player's three volumes, kept in the stored settings ("MusicVolume", "SoundVolume",
// "AmbienceVolume", 0.75 when not yet set). Every change is announced by kind and applied to
// the mixer's master volume of that kind; the sound volume also sets the interface's.
class VolumeController : public engine::Behaviour {
 public:
  static constexpr float kDefaultVolume = 0.75f;

  engine::Event<VolumeType, float> OnVolumeUpdate;
  bool muted = false;

  void UpdateVolume(VolumeType type, float value);
  // 0 while muted, else the stored value; 0 for a type outside the four.
  float GetVolume(VolumeType type) const;
  // Silences sounds, music and ambience (not the interface) around a rewarded break.
  void Mute();
  void Unmute();

 protected:
  void Start() override;

 private:
  static const char* Key(VolumeType type);
  float Stored(VolumeType type) const;
  void Raise(VolumeType type, float value);
};

}  // namespace game
