#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <string>

namespace engine {
class Input;
}

namespace backend {

// Turns SDL's events into the engine's device events: the keyboard and the mouse, game
// controllers (hot-plugged, standard mapping), and touch screens.
class InputBridge {
 public:
  static constexpr int kKeyboard = 1;
  static constexpr int kMouse = 2;

  explicit InputBridge(engine::Input& input);
  ~InputBridge();
  InputBridge(const InputBridge&) = delete;
  InputBridge& operator=(const InputBridge&) = delete;

  // Opens the controller subsystem and announces the keyboard and the mouse.
  void Start();
  // True when the event was input (and has been queued).
  bool Handle(const SDL_Event& event);
  // Window points to renderer pixels (high-DPI screens have more pixels than points).
  void SetPixelScale(float x, float y) {
    scaleX_ = x;
    scaleY_ = y;
  }
  void SetOutputSize(int width, int height) {
    width_ = width;
    height_ = height;
  }

  static std::string KeyName(SDL_Scancode code);
  static const char* ButtonName(Uint8 button);
  static const char* AxisName(Uint8 axis);

 private:
  int TouchDevice(SDL_TouchID id);

  engine::Input* input_;
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
  std::map<SDL_TouchID, int> touchDevices_;
  float scaleX_ = 1;
  float scaleY_ = 1;
  int width_ = 1280;
  int height_ = 720;
  bool ownsSubsystem_ = false;
};

}  // namespace backend
