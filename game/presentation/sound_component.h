#pragma once

#include <deque>
#include <string>

#include "engine/scene/behaviour.h"

namespace game {

// A thing's own sound player: plays named clips ("collect", "water", ...).
class SoundComponent : public engine::Behaviour {
 public:
  static constexpr size_t kKeptClips = 32;

  // A thing never interrupts its own sound unless `stopOther` is set.
  void PlayAudioClip(const std::string& clip, bool stopOther = false);

  // The clips asked for most recently, oldest first.
  const std::deque<std::string>& PlayedClips() const { return played_; }
  const std::string& LastClip() const;

 private:
  std::deque<std::string> played_;
};

}  // namespace game
