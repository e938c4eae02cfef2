#pragma once

#include <array>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioSource;
class Log;

// The sound service: the clip library, a master volume per kind, and the one mixer that turns
// the playing sources into a stereo stream. A backend with a device calls Mix as it needs
// samples; without one (headless, tests) the frame only moves the sources along in real time,
// so "is it still playing" means the same with or without speakers.
class Audio {
 public:
  static constexpr int kSampleRate = 44100;

  explicit Audio(Log& log);
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Clips made elsewhere (on a worker), and what could not be made.
  struct ClipBatch {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    std::vector<std::string> errors;
  };

  void AddClip(std::shared_ptr<const AudioClip> clip);
  // Clips still being made: their names count as known at once, so that the first frame need
  // not wait for them; asking for one of them before the batch is done waits for it.
  void AddPendingClips(std::vector<std::string> names, std::future<ClipBatch> batch);
  bool HasPendingClips() const { return pending_.valid(); }
  // An unknown name is said once in the log.
  std::shared_ptr<const AudioClip> FindClip(std::string_view name) const;
  bool HasClip(std::string_view name) const;
  std::vector<std::string> ClipNames() const;

  void SetKindVolume(VolumeKind kind, float volume);
  float KindVolume(VolumeKind kind) const { return kindVolumes_[static_cast<size_t>(kind)]; }
  void SetMasterVolume(float volume);
  float MasterVolume() const { return master_; }

  // Set by a backend that mixes into a device; from then on only Mix advances the sources.
  void SetDeviceAttached(bool attached) { deviceAttached_ = attached; }
  bool DeviceAttached() const { return deviceAttached_; }
  // Writes `frames` interleaved stereo frames (left, right) into `out`, never beyond [-1, 1].
  void Mix(float* out, size_t frames);
  // Called by the engine at the end of every frame.
  void EndFrame(float realSeconds);

  size_t PlayingCount() const;
  // Playing sounds that will end by themselves (not loops).
  size_t PlayingOnceCount() const;
  void AddSource(AudioSource& source);
  void RemoveSource(AudioSource& source);
  // A registered source started playing; only playing sources are visited each frame (a big
  // field has a silent source on every plant).
  void SourceStarted(AudioSource& source);

 private:
  Log* log_;
  // Takes in a finished batch; with `wait`, waits for it to finish.
  void CollectPending(bool wait) const;

  mutable std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
  mutable std::future<ClipBatch> pending_;
  mutable std::set<std::string, std::less<>> pendingNames_;
  mutable std::set<std::string, std::less<>> reportedMissing_;
  std::array<float, kVolumeKinds> kindVolumes_{1, 1, 1, 1};
  float master_ = 1;
  bool deviceAttached_ = false;
  double pendingFrames_ = 0;
  // Drops the sources that stopped from the playing list.
  void ForgetStopped();
  void Unlist(AudioSource& source);

  std::vector<AudioSource*> sources_;
  std::vector<AudioSource*> playing_;
};

}  // namespace engine
