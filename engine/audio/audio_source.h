#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/scene/behaviour.h"

namespace engine {

// Plays one clip at a time. A disabled or destroyed source falls silent.
class AudioSource : public Behaviour {
 public:
  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  float volume = 1;
  float pan = 0;  // -1 left, 0 centre, 1 right
  VolumeKind kind = VolumeKind::Sound;
  // Starts the clip whenever the source comes into play (music that runs by itself).
  bool playOnEnable = false;

  // Looks the clip up in the engine's library; false (and no clip) for an unknown name.
  bool SetClip(std::string_view name);
  // Starts the clip from its beginning (again, if it was playing).
  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  // Seconds into the clip.
  float Time() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Audio;
  size_t position_ = 0;  // next sample
  bool playing_ = false;
  float lastGain_ = -1;  // the gain the mixer used last, to glide volume changes
  size_t registryIndex_ = 0;
  bool registered_ = false;
  size_t playingIndex_ = 0;
  bool listedPlaying_ = false;
};

}  // namespace engine
