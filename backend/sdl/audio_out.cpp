#include "backend/sdl/audio_out.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/log.h"

namespace backend {

namespace {
// The queue is kept between these many frames of sound: enough to ride out a slow frame,
// little enough that a click is heard at once.
constexpr Uint32 kLowFrames = 2048;
constexpr Uint32 kHighFrames = 8192;
constexpr Uint32 kBytesPerFrame = 2 * sizeof(float);
}  // namespace

AudioOut::AudioOut(engine::Audio& audio, engine::Log& log) : audio_(&audio), log_(&log) {}

AudioOut::~AudioOut() {
  Close();
}

bool AudioOut::Open() {
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      log_->Warning(std::string("No audio device (") + SDL_GetError() +
                    "): the game plays in silence");
      return false;
    }
    ownsSubsystem_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = engine::Audio::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    log_->Warning(std::string("No audio device (") + SDL_GetError() +
                  "): the game plays in silence");
    return false;
  }
  rate_ = want.freq;
  audio_->SetDeviceAttached(true);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOut::Pump(float seconds) {
  if (!device_) return;
  carry_ += static_cast<double>(std::max(seconds, 0.0f)) * rate_;
  auto frames = static_cast<Uint32>(carry_);
  carry_ -= frames;
  const Uint32 queued = SDL_GetQueuedAudioSize(device_) / kBytesPerFrame;
  if (queued + frames < kLowFrames) frames = kLowFrames - queued;
  if (queued >= kHighFrames) return;  // running ahead: let the device catch up
  frames = std::min(frames, kHighFrames - queued);
  if (frames == 0) return;
  buffer_.resize(static_cast<size_t>(frames) * 2);
  audio_->Mix(buffer_.data(), frames);
  SDL_QueueAudio(device_, buffer_.data(), frames * kBytesPerFrame);
}

void AudioOut::Drain(float maxSeconds) {
  if (!device_) return;
  const Uint32 start = SDL_GetTicks();
  const auto limit = static_cast<Uint32>(maxSeconds * 1000);
  // Sounds still under way when the frames stop (a run faster than real time) are played out,
  // so that the last thing heard is not cut off.
  while (audio_->PlayingOnceCount() > 0 && SDL_GetTicks() - start < limit) {
    Pump(0.01f);
    SDL_Delay(10);
  }
  while (SDL_GetQueuedAudioSize(device_) > 0 && SDL_GetTicks() - start < limit) {
    SDL_Delay(5);
  }
  // What the device holds beyond the queue.
  SDL_Delay(60);
}

void AudioOut::Close() {
  if (device_) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    audio_->SetDeviceAttached(false);
  }
  if (ownsSubsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
  }
}

}  // namespace backend
