#pragma once

#include "engine/scene/behaviour.h"
#include "game/core/enums.h"

namespace engine {
class AudioSource;
}

namespace game {

class VolumeController;

// Keeps an audio source that plays on its own (music, the ambience loops) at the volume of
// its kind.
class VolumeComponent : public engine::Behaviour {
 public:
  VolumeType type = VolumeType::Sound;
  engine::AudioSource* audioSource = nullptr;

  // Finds the volume controller on "GameController" and follows its announcements.
  static VolumeController* Follow(engine::Behaviour& owner, VolumeType type,
                                  engine::AudioSource* source);

 protected:
  void Awake() override;
};

}  // namespace game
