#pragma once

#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/behaviour.h"

namespace game {

class SoundComponent;

// One-shot sounds at a world position, for things that may vanish while their sound plays: a
// pool of free-standing sound objects under "Sounds" that grows to the most sounds heard at
// once and never shrinks.
class SoundsController : public engine::Behaviour {
 public:
  engine::GameObject* parent = nullptr;
  std::vector<SoundComponent*> soundComponents;

  void PlayAudioClip(engine::Vec3 position, const std::string& soundName);

 protected:
  void Awake() override;

 private:
  SoundComponent& MakeSoundObject(engine::Vec3 position);
};

}  // namespace game
