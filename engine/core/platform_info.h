#pragma once

namespace engine {

// What the game may ask of the machine it runs on.
struct PlatformInfo {
  // Phones and tablets: the game always picks its light effects there.
  bool mobile = false;
  // Graphics quality level: 0 lowest; the renderer reads it (1 drops the costly effects).
  int qualityLevel = 2;
};

}  // namespace engine
