#pragma once

#include <SDL2/SDL.h>

#include <vector>

namespace engine {
class Audio;
class Log;
}  // namespace engine

namespace backend {

// Sends the engine mixer's stream to the sound device. Mixing happens on the game's own
// thread, each frame, into SDL's queue: as much as the frame lasted, and more when the queue
// runs low, so the device never starves and the game needs no locks.
class AudioOut {
 public:
  AudioOut(engine::Audio& audio, engine::Log& log);
  ~AudioOut();
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;

  // False (silence, one log line) when there is no device.
  bool Open();
  bool IsOpen() const { return device_ != 0; }
  // Mixes `seconds` of sound (topping the queue up when it runs low).
  void Pump(float seconds);
  // Waits, at most `maxSeconds`, until the device has played what was queued.
  void Drain(float maxSeconds);
  void Close();

 private:
  engine::Audio* audio_;
  engine::Log* log_;
  SDL_AudioDeviceID device_ = 0;
  bool ownsSubsystem_ = false;
  int rate_ = 44100;
  double carry_ = 0;
  std::vector<float> buffer_;
};

}  // namespace backend
