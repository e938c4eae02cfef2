/*
 * Maps volume kinds to stored settings and announces the volume to be heard through
 * OnVolumeUpdate. Muting changes only what is heard: the settings keep their values, and Unmute
 * announces them again. Interface sounds share the setting of ordinary sounds but stay audible
 * while muted.
 */
#include "game/presentation/audio/volume_controller.h"

#include "engine/engine.h"

namespace game {

const char* VolumeController::SettingKey(VolumeType type) {
  switch (type) {
    case VolumeType::Music:
      return "MusicVolume";
    case VolumeType::Sound:
    case VolumeType::UI:
      return "SoundVolume";
    case VolumeType::Ambience:
      return "AmbienceVolume";
  }
  return nullptr;
}

float VolumeController::StoredVolume(VolumeType type) const {
  const char* key = SettingKey(type);
  return key ? engine().settings().GetFloat(key, kDefaultVolume) : 0;
}

// Gives listeners that subscribed earlier their first value for each kind.
void VolumeController::Start() {
  OnVolumeUpdate.Raise(VolumeType::Music, GetVolume(VolumeType::Music));
  OnVolumeUpdate.Raise(VolumeType::Sound, GetVolume(VolumeType::Sound));
  OnVolumeUpdate.Raise(VolumeType::UI, GetVolume(VolumeType::UI));
  OnVolumeUpdate.Raise(VolumeType::Ambience, GetVolume(VolumeType::Ambience));
}

void VolumeController::UpdateVolume(VolumeType type, float value) {
  const char* key = SettingKey(type);
  if (!key) return;
  engine().settings().SetFloat(key, value);
  // While muted, setting Sound to 0.5 stores 0.5 and announces 0 for Sound but 0.5 for UI. Sound
  // and UI are announced together whichever was changed, as they share one key.
  const float heard = muted ? 0 : value;
  if (type == VolumeType::Sound || type == VolumeType::UI) {
    OnVolumeUpdate.Raise(VolumeType::Sound, heard);
    // Interface sounds are never muted by the break.
    OnVolumeUpdate.Raise(VolumeType::UI, value);
  } else {
    OnVolumeUpdate.Raise(type, heard);
  }
}

float VolumeController::GetVolume(VolumeType type) const {
  if (muted && type != VolumeType::UI) return 0;
  return StoredVolume(type);
}

// UI is left out on purpose here and in Unmute, since its volume is the same in both states.
void VolumeController::Mute() {
  muted = true;
  OnVolumeUpdate.Raise(VolumeType::Sound, 0);
  OnVolumeUpdate.Raise(VolumeType::Music, 0);
  OnVolumeUpdate.Raise(VolumeType::Ambience, 0);
}

void VolumeController::Unmute() {
  muted = false;
  OnVolumeUpdate.Raise(VolumeType::Sound, StoredVolume(VolumeType::Sound));
  OnVolumeUpdate.Raise(VolumeType::Music, StoredVolume(VolumeType::Music));
  OnVolumeUpdate.Raise(VolumeType::Ambience, StoredVolume(VolumeType::Ambience));
}

}  // namespace game
