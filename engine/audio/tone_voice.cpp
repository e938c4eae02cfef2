#include "engine/audio/tone_voice.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/audio/one_pole.h"
#include "engine/audio/sine_table.h"

namespace engine {

namespace {
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
}  // namespace

ToneVoice::Shape ToneVoice::ParseShape(const std::string& shape) {
  if (shape == "sine") return Shape::Sine;
  if (shape == "triangle") return Shape::Triangle;
  if (shape == "square") return Shape::Square;
  if (shape == "saw") return Shape::Saw;
  throw std::invalid_argument("unknown wave '" + shape + "'");
}

ToneVoice::ToneVoice(const nlohmann::json& layer, int rate)
    : rate_(rate),
      shape_(ParseShape(layer.value("wave", "sine"))),
      attack_(layer.value("attack", 0.005f)),
      decay_(layer.value("decay", 0.0f)),
      gain_(layer.value("gain", 0.5f)),
      cutoff_(layer.value("lowpass", 0.0f)),
      harmonics_(layer.value("harmonics", std::vector<float>{1})) {
  if (layer.contains("vibrato")) {
    vibratoRate_ = layer["vibrato"].at(0).get<float>();
    vibratoDepth_ = layer["vibrato"].at(1).get<float>();
  }
}

std::span<const float> ToneVoice::Note(float length, float from, float to) {
  // 0 Hz glides as 0/0 into NaN; below it the phase would run backwards.
  if (!(from > 0 && to > 0)) throw std::invalid_argument("a note needs a pitch above 0 Hz");
  const std::array<uint32_t, 3> key{std::bit_cast<uint32_t>(length), std::bit_cast<uint32_t>(from),
                                    std::bit_cast<uint32_t>(to)};
  auto [it, fresh] = made_.try_emplace(key);
  if (fresh) Render(length, from, to, it->second);
  return it->second;
}

void ToneVoice::Render(float length, float from, float to, std::vector<float>& out) const {
  const long count = std::lround(length * static_cast<float>(rate_));
  out.clear();
  if (count <= 0) return;
  out.resize(static_cast<size_t>(count));
  const auto rate = static_cast<float>(rate_);
  // First the envelope, which also says where the note has faded out: a linear attack, then an
  // exponential fall with time constant `decay` (0: hold), one factor per sample, and always a
  // short fade at the very end so that nothing clicks.
  const long attackSamples = std::lround(attack_ * rate);
  const long fadeSamples = std::max(1L, std::lround(std::min(0.006f, length * 0.25f) * rate));
  const float fall = decay_ > 0 ? std::exp(-1 / (decay_ * rate)) : 1;
  float falling = 1;
  for (long i = 0; i < count; ++i) {
    float level = falling;
    if (i < attackSamples) {
      level = static_cast<float>(i) / static_cast<float>(attackSamples);
    } else {
      falling *= fall;
    }
    if (count - i < fadeSamples)
      level *= static_cast<float>(count - i) / static_cast<float>(fadeSamples);
    if (level < 1e-5f && i > attackSamples) {  // past the attack it only falls
      out.resize(static_cast<size_t>(i));
      break;
    }
    out[static_cast<size_t>(i)] = level;
  }
  switch (shape_) {
    case Shape::Sine:
      return Oscillate<Shape::Sine>(from, to, count, out);
    case Shape::Triangle:
      return Oscillate<Shape::Triangle>(from, to, count, out);
    case Shape::Square:
      return Oscillate<Shape::Square>(from, to, count, out);
    case Shape::Saw:
      return Oscillate<Shape::Saw>(from, to, count, out);
  }
}

template <ToneVoice::Shape kShape>
void ToneVoice::Oscillate(float from, float to, long count, std::vector<float>& levels) const {
  const auto rate = static_cast<float>(rate_);
  OnePole filter;
  if (cutoff_ > 0) filter.SetCutoff(cutoff_, rate_);
  // The glide is exponential: one constant ratio per sample.
  const double ratio = std::pow(static_cast<double>(to) / from, 1.0 / static_cast<double>(count));
  const bool glides = ratio != 1;
  double glide = from;
  const float steady = from / rate;
  const bool vibrato = vibratoDepth_ > 0;
  const float vibratoSpeed = kTwoPi * vibratoRate_;
  const float vibratoOctaves = vibratoDepth_ / 12;
  const bool filtered = cutoff_ > 0;
  const float* harmonics = harmonics_.data();
  const size_t harmonicCount = harmonics_.size();
  const SineTable& sine = SineTable::Get();
  float phase = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    if (glides || vibrato) {
      float frequency = static_cast<float>(glide);
      glide *= ratio;
      if (vibrato) {
        const float t = static_cast<float>(i) / rate;
        frequency *= std::pow(2.0f, vibratoOctaves * std::sin(vibratoSpeed * t));
      }
      phase += frequency / rate;
    } else {
      phase += steady;
    }
    float value = 0;
    float multiple = 1;
    for (size_t h = 0; h < harmonicCount; ++h, multiple += 1) {
      const float at = phase * multiple;
      float wave;
      if constexpr (kShape == Shape::Sine) {
        wave = sine.Cycles(at);
      } else {
        const float t = Fraction(at);
        if constexpr (kShape == Shape::Triangle) wave = 4 * std::abs(t - 0.5f) - 1;
        if constexpr (kShape == Shape::Square) wave = t < 0.5f ? 0.7f : -0.7f;
        if constexpr (kShape == Shape::Saw) wave = 2 * t - 1;
      }
      value += harmonics[h] * wave;
    }
    if (filtered) value = filter.Low(value);
    levels[i] = value * gain_ * levels[i];
  }
}

}  // namespace engine
