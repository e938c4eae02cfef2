#pragma once

#include <string>
#include <vector>

namespace engine {

// A sound by name: mono samples in [-1, 1] at the mixer's rate.
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;

  float Duration() const {
    return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0;
  }
};

// What a sound is for: each kind has its own master volume (the options menu's sliders).
// The values match the game's VolumeType.
enum class VolumeKind { Sound = 0, Music = 1, UI = 2, Ambience = 3 };
inline constexpr int kVolumeKinds = 4;

}  // namespace engine
