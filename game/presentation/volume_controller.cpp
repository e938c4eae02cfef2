/*
 * Carries volume values from the stored settings to the mixer and to listeners. Start sends out
 * the stored values, and UpdateVolume stores a new one before raising it. Muting leaves the
 * settings untouched, which is how Unmute can restore the levels by reading them again.
 */
#include "game/presentation/volume_controller.h"

#include "engine/audio/audio.h"
#include "engine/engine.h"

namespace game {

const char* VolumeController::Key(VolumeType type) {
  switch (type) {
    case VolumeType::Music:
      return "MusicVolume";
    case VolumeType::Sound:
    case VolumeType::UI:
      return "SoundVolume";
    case VolumeType::Ambience:
      return "AmbienceVolume";
  }
  // Null marks a type outside the four, which UpdateVolume ignores and GetVolume reports as 0.
  return nullptr;
}

float VolumeController::Stored(VolumeType type) const {
  const char* key = Key(type);
  return key ? engine().settings().GetFloat(key, kDefaultVolume) : 0;
}

void VolumeController::Raise(VolumeType type, float value) {
  // The cast relies on VolumeType and engine::VolumeKind numbering their kinds alike. The mixer is
  // set before listeners hear of the change.
  engine().audio().SetKindVolume(static_cast<engine::VolumeKind>(type), value);
  OnVolumeUpdate.Raise(type, value);
}

void VolumeController::Start() {
  Raise(VolumeType::Music, Stored(VolumeType::Music));
  Raise(VolumeType::Sound, Stored(VolumeType::Sound));
  Raise(VolumeType::UI, Stored(VolumeType::UI));
  Raise(VolumeType::Ambience, Stored(VolumeType::Ambience));
}

void VolumeController::UpdateVolume(VolumeType type, float value) {
  const char* key = Key(type);
  if (!key) return;
  // Stored even while muted, so the choice takes effect at Unmute. Setting Sound to 0.4 while
  // muted stores 0.4, raises Sound at 0 and UI at 0.4.
  engine().settings().SetFloat(key, value);
  const float heard = muted ? 0 : value;
  switch (type) {
    case VolumeType::Music:
    case VolumeType::Ambience:
      Raise(type, heard);
      break;
    case VolumeType::Sound:
    case VolumeType::UI:
      Raise(VolumeType::Sound, heard);
      // The interface is never muted.
      Raise(VolumeType::UI, value);
      break;
  }
}

float VolumeController::GetVolume(VolumeType type) const {
  if (!Key(type)) return 0;
  if (muted && type != VolumeType::UI) return 0;
  return Stored(type);
}

void VolumeController::Mute() {
  muted = true;
  Raise(VolumeType::Sound, 0);
  Raise(VolumeType::Music, 0);
  Raise(VolumeType::Ambience, 0);
}

void VolumeController::Unmute() {
  muted = false;
  Raise(VolumeType::Sound, Stored(VolumeType::Sound));
  Raise(VolumeType::Music, Stored(VolumeType::Music));
  Raise(VolumeType::Ambience, Stored(VolumeType::Ambience));
}

}  // namespace game
