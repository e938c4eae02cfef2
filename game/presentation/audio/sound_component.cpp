/*
 * Plays one named clip at a time on the audio source beside it, whose volume is tied to the chosen
 * kind in Awake. Clips that really started are remembered in a short history.
 */
#include "game/presentation/audio/sound_component.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "game/presentation/audio/volume_component.h"

namespace game {

void SoundComponent::Awake() {
  audioSource_ = gameObject().GetComponent<engine::AudioSource>();
  VolumeComponent::Follow(*this, type, audioSource_);
}

void SoundComponent::PlayAudioClip(const std::string& clip, bool stopOther) {
  if (!audioSource_) return;
  if (audioSource_->IsPlaying() && !stopOther) return;
  // The name is checked before the source is touched, so an unknown clip leaves a playing sound
  // alone even with stopOther.
  if (!engine().audio().HasClip(clip) || !audioSource_->SetClip(clip)) return;
  audioSource_->loop = false;
  audioSource_->Play();
  played_.push_back(clip);
  if (played_.size() > kKeptClips) played_.pop_front();
}

void SoundComponent::StopAudioClip() {
  if (audioSource_) audioSource_->Stop();
}

bool SoundComponent::IsPlaying() const {
  return audioSource_ && audioSource_->IsPlaying();
}

const std::string& SoundComponent::LastClip() const {
  // Static, because the caller gets a reference.
  static const std::string kNone;
  return played_.empty() ? kNone : played_.back();
}

}  // namespace game
