#pragma once

#include <deque>
#include <string>

#include "engine/scene/behaviour.h"
#include "game/core/enums.h"

namespace engine {
class AudioSource;
}

namespace game {

// A thing's own sound player: plays named clips ("collect", "water", ...) on the audio source
// of its object.
class SoundComponent : public engine::Behaviour {
 public:
  static constexpr size_t kKeptClips = 32;

  // The volume kind the source follows.
  VolumeType type = VolumeType::Sound;

  // A thing never interrupts its own sound unless `stopOther` is set: a second sound asked for
  // while the first plays is dropped. An unknown clip does nothing.
  void PlayAudioClip(const std::string& clip, bool stopOther = false);
  void StopAudioClip();
  bool IsPlaying() const;

  // The clips started most recently, oldest first.
  const std::deque<std::string>& PlayedClips() const { return played_; }
  const std::string& LastClip() const;

 protected:
  void Awake() override;

 private:
  engine::AudioSource* audioSource_ = nullptr;
  std::deque<std::string> played_;
};

}  // namespace game
