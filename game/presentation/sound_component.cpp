/*
 * Remembers the names of the last 32 clips requested, dropping the oldest when one more arrives.
 */
#include "game/presentation/sound_component.h"

namespace game {

void SoundComponent::PlayAudioClip(const std::string& clip, bool /*stopOther*/) {
  played_.push_back(clip);
  if (played_.size() > kKeptClips) played_.pop_front();
}

const std::string& SoundComponent::LastClip() const {
  // Static, so the returned reference stays valid after the call.
  static const std::string kNone;
  return played_.empty() ? kNone : played_.back();
}

}  // namespace game
