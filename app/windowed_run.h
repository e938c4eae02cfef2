#pragma once

#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool vsync = true;
  bool audio = true;
  std::string dataFolder;    // data/: sprites, sound recipes, input actions
  std::string configFolder;  // the window's size and the player's bindings
  std::string emojiFont;     // "" asks fontconfig, "none" draws plain shapes
  long frames = 0;           // windowed: 0 runs until the window is closed
  std::string screenshot;    // the PNG written after the last frame of a headless shot
  // Called before each frame of a headless shot with the frame's number (from 0); it may queue
  // synthetic input. Returning false ends the run there and takes the shot (a script's end).
  std::function<bool(engine::Engine&, long frame)> beforeFrame;
};

// $XDG_CONFIG_HOME/sunpatch, else ~/.config/sunpatch.
std::string DefaultConfigFolder();

// Makes the sounds and reads the input actions and the player's bindings into the engine.
void LoadPlatformData(engine::Engine& engine, const WindowOptions& options);

// The game in a window: real frame times, devices, drawing and sound, until it is closed.
// Runs whatever scene the engine has loaded. Returns the exit code.
int RunWindowed(engine::Engine& engine, const WindowOptions& options);

// `frames` frames (or until `beforeFrame` says stop) at a fixed 1/60 s without a display (SDL's
// dummy video driver unless SDL_VIDEODRIVER says otherwise), then a PNG of exactly what the window
// shows.
int RunHeadlessShot(engine::Engine& engine, const WindowOptions& options);

}  // namespace app
