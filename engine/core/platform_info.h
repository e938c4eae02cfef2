#pragma once

#include <string>

namespace engine {

// What the game may ask of the machine it runs on.
struct PlatformInfo {
  // Phones and tablets: the game always picks its light effects there.
  bool mobile = false;
  // Graphics quality level: 0 lowest; the renderer reads it (1 drops the costly effects).
  int qualityLevel = 2;
  // Whether the system's own mouse pointer is shown over the window (menus hide it on a gamepad).
  bool systemCursorVisible = true;
  // The player asked for stillness: no text wobble, no camera shake, no flashing.
  bool reduceMotion = false;
  // Whether the window has the keyboard focus (the backend follows the window manager).
  bool windowFocused = true;
  // A line for the player from the platform ("Screenshot saved: ..."); the game shows it once
  // and empties it.
  std::string notice;
  // Set by the game's quit button; the main loop ends after the current frame.
  bool quitRequested = false;
};

}  // namespace engine
