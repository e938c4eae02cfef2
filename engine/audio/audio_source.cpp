/*
 * Keeps a sound's position and playing flag, which the Audio service advances. Enabling registers
 * the source with that service, and disabling stops it and takes it out again.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/engine.h"

namespace engine {

bool AudioSource::SetClip(std::string_view name) {
  clip = engine().audio().FindClip(name);
  return clip != nullptr;
}

void AudioSource::Play() {
  if (!clip || clip->samples.empty() || !IsActiveAndEnabled()) return;
  position_ = 0;
  playing_ = true;
  // Negative tells Mix to begin at the current gain instead of gliding from an old one.
  lastGain_ = -1;
  engine().audio().SourceStarted(*this);
}

void AudioSource::Stop() {
  playing_ = false;
  position_ = 0;
}

float AudioSource::Time() const {
  return clip && clip->sampleRate > 0
             ? static_cast<float>(position_) / static_cast<float>(clip->sampleRate)
             : 0;
}

void AudioSource::OnEnable() {
  // Has to come before Play, whose SourceStarted call ignores unregistered sources.
  engine().audio().AddSource(*this);
  if (playOnEnable && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  engine().audio().RemoveSource(*this);
}

}  // namespace engine
