#pragma once

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "game/core/enums.h"

namespace game {

// The three stored volumes and the mute of the rewarded break. Every change is announced by
// kind to the sound sources, which set their own volume from it.
class VolumeController : public engine::Behaviour {
 public:
  static constexpr float kDefaultVolume = 0.75f;

  engine::Event<VolumeType, float> OnVolumeUpdate;
  bool muted = false;

  void UpdateVolume(VolumeType type, float value);
  float GetVolume(VolumeType type) const;
  void Mute();
  void Unmute();
  // The stored value of a kind, whether muted or not.
  float StoredVolume(VolumeType type) const;

 protected:
  void Start() override;

 private:
  static const char* SettingKey(VolumeType type);
};

}  // namespace game
