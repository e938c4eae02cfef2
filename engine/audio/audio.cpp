/*
 * Holds the clip library and moves the playing sources along, either by mixing them into a
 * device's buffer or, without a device, by counting real time at the end of a frame. Clips may
 * arrive later as one pending batch, which is taken in when it is ready or when a lookup needs it.
 * Sources sit in two lists, registered and playing, and each source stores its own index in both,
 * so that removal swaps in the last entry instead of searching. A stopped source stays in the
 * playing list until ForgetStopped runs after a pass.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// Leaves quiet mixes untouched and bends loud peaks smoothly under 1 instead of clipping.
float Limit(float x) {
  constexpr float kKnee = 0.8f;
  const float magnitude = std::abs(x);
  // Up to the knee the signal passes unchanged; above it tanh squeezes the rest into the last 0.2.
  // A peak of 1.0 gives over = 1 and comes out near 0.95.
  if (magnitude <= kKnee) return x;
  const float over = (magnitude - kKnee) / (1 - kKnee);
  const float bent = kKnee + (1 - kKnee) * std::tanh(over);
  return std::copysign(std::min(bent, 1.0f), x);
}
}  // namespace

Audio::Audio(Log& log) : log_(&log) {}

void Audio::AddClip(std::shared_ptr<const AudioClip> clip) {
  if (!clip) return;
  // Added later, so it wins over a pending clip of the same name.
  if (auto it = pendingNames_.find(clip->name); it != pendingNames_.end()) pendingNames_.erase(it);
  clips_[clip->name] = std::move(clip);
}

void Audio::AddPendingClips(std::vector<std::string> names, std::future<ClipBatch> batch) {
  // There is one slot for a batch, so an earlier one is finished before it is replaced.
  CollectPending(true);
  if (!batch.valid()) return;
  pendingNames_.insert(names.begin(), names.end());
  pending_ = std::move(batch);
}

void Audio::CollectPending(bool wait) const {
  if (!pending_.valid()) return;
  // A wait of zero seconds is a poll, which keeps the frame from stalling.
  if (!wait && pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  // get empties the future, so HasPendingClips is false from here on.
  ClipBatch batch = pending_.get();
  for (auto& clip : batch.clips) {
    // A name that AddClip took out of the pending set is skipped, which keeps the newer clip.
    if (clip && pendingNames_.contains(clip->name)) clips_[clip->name] = std::move(clip);
  }
  // Names that failed to be made go too; a later FindClip then reports them as missing.
  pendingNames_.clear();
  for (const std::string& error : batch.errors)
    log_->Error(error);
}

bool Audio::HasClip(std::string_view name) const {
  if (clips_.contains(name)) return true;
  if (pendingNames_.contains(name)) CollectPending(true);
  return clips_.contains(name);
}

std::shared_ptr<const AudioClip> Audio::FindClip(std::string_view name) const {
  if (pendingNames_.contains(name)) CollectPending(true);
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  // emplace succeeds once per name, so a sound asked for each frame fills one log line.
  if (reportedMissing_.emplace(name).second) {
    log_->Warning("Missing audio clip '" + std::string(name) + "'");
  }
  return nullptr;
}

std::vector<std::string> Audio::ClipNames() const {
  CollectPending(true);
  std::vector<std::string> names;
  for (const auto& [name, clip] : clips_)
    names.push_back(name);
  return names;
}

void Audio::SetKindVolume(VolumeKind kind, float volume) {
  const auto index = static_cast<size_t>(kind);
  if (index >= kindVolumes_.size()) return;
  kindVolumes_[index] = std::clamp(volume, 0.0f, 1.0f);
}

void Audio::SetMasterVolume(float volume) {
  master_ = std::clamp(volume, 0.0f, 1.0f);
}

void Audio::AddSource(AudioSource& source) {
  if (source.registered_) return;
  source.registered_ = true;
  source.registryIndex_ = sources_.size();
  sources_.push_back(&source);
  // SourceStarted ignores unregistered sources, so one already playing is listed here.
  if (source.playing_) SourceStarted(source);
}

void Audio::RemoveSource(AudioSource& source) {
  if (!source.registered_) return;
  // Taken off the playing list first, so that no pointer to a departing source stays behind there.
  Unlist(source);
  source.registered_ = false;
  const size_t index = source.registryIndex_;
  // The last entry fills the gap and learns its new index; if the source is itself the last, this
  // changes nothing and the pop removes it.
  sources_[index] = sources_.back();
  sources_[index]->registryIndex_ = index;
  sources_.pop_back();
}

void Audio::SourceStarted(AudioSource& source) {
  // Restarting a source that is still listed must not list it twice, or it would be mixed twice.
  if (!source.registered_ || source.listedPlaying_) return;
  source.listedPlaying_ = true;
  source.playingIndex_ = playing_.size();
  playing_.push_back(&source);
}

void Audio::Unlist(AudioSource& source) {
  if (!source.listedPlaying_) return;
  source.listedPlaying_ = false;
  const size_t index = source.playingIndex_;
  playing_[index] = playing_.back();
  playing_[index]->playingIndex_ = index;
  playing_.pop_back();
}

void Audio::ForgetStopped() {
  for (size_t i = 0; i < playing_.size();) {
    AudioSource* source = playing_[i];
    if (source->playing_) {
      ++i;
    } else {
      // Unlist moves the last source into slot i, so i stays put to look at that one next.
      Unlist(*source);
    }
  }
}

size_t Audio::PlayingCount() const {
  return static_cast<size_t>(std::count_if(playing_.begin(), playing_.end(),
                                           [](const AudioSource* s) { return s->playing_; }));
}

size_t Audio::PlayingOnceCount() const {
  return static_cast<size_t>(std::count_if(
      playing_.begin(), playing_.end(), [](const auto* s) { return s->IsPlaying() && !s->loop; }));
}

void Audio::Mix(float* out, size_t frames) {
  std::fill(out, out + frames * 2, 0.0f);
  for (AudioSource* source : playing_) {
    if (!source->playing_ || !source->clip) continue;
    const std::vector<float>& samples = source->clip->samples;
    if (samples.empty()) {
      source->playing_ = false;
      continue;
    }
    const float gain =
        std::max(source->volume, 0.0f) * kindVolumes_[static_cast<size_t>(source->kind)] * master_;
    // Volume changes glide over the block, so a fade never clicks.
    const float from = source->lastGain_ < 0 ? gain : source->lastGain_;
    source->lastGain_ = gain;
    const float pan = std::clamp(source->pan, -1.0f, 1.0f);
    // The angle runs from 0 (left) to pi/2 (right). In the centre both sides come to 1; at pan 0.5
    // the left is about 0.54 and the right 1.31, capped at 1 below, so panning lowers the far side
    // without boosting the near one.
    const float angle = (pan + 1) * std::numbers::pi_v<float> / 4;
    const float left = std::cos(angle) * std::numbers::sqrt2_v<float>;
    const float right = std::sin(angle) * std::numbers::sqrt2_v<float>;
    size_t position = source->position_;
    for (size_t i = 0; i < frames; ++i) {
      if (position >= samples.size()) {
        if (!source->loop) {
          source->playing_ = false;
          break;
        }
        position = 0;
      }
      const float g = from + (gain - from) * static_cast<float>(i) / static_cast<float>(frames);
      // One mono sample feeds one stereo frame with no resampling, so clips have to be at the
      // mixer's rate.
      const float value = samples[position++] * g;
      out[2 * i] += value * std::min(left, 1.0f);
      out[2 * i + 1] += value * std::min(right, 1.0f);
    }
    source->position_ = position;
    // A clip that ends exactly with the block counts as stopped now, not one block later.
    if (!source->loop && position >= samples.size()) source->playing_ = false;
  }
  for (size_t i = 0; i < frames * 2; ++i)
    out[i] = Limit(out[i]);
  // Unlisting reorders the playing list, so it waits until the loop over it is done.
  ForgetStopped();
}

void Audio::EndFrame(float realSeconds) {
  CollectPending(false);
  if (deviceAttached_ || realSeconds <= 0) return;
  // The fraction of a sample is carried to the next frame, so rounding does not add up: 445.41
  // samples move the sources by 445 and keep 0.41.
  pendingFrames_ += static_cast<double>(realSeconds) * kSampleRate;
  const auto frames = static_cast<size_t>(pendingFrames_);
  pendingFrames_ -= static_cast<double>(frames);
  for (AudioSource* source : playing_) {
    if (!source->playing_ || !source->clip) continue;
    const size_t length = source->clip->samples.size();
    const size_t position = source->position_ + frames;
    if (position < length) {
      source->position_ = position;
    } else if (source->loop && length > 0) {
      // A long frame may pass the loop's end several times: position 250 in 100 samples becomes
      // 50.
      source->position_ = position % length;
    } else {
      source->position_ = length;
      source->playing_ = false;
    }
  }
  ForgetStopped();
}

}  // namespace engine
