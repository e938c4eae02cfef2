/*
 * Builds a note's samples in stages within one buffer: Phases fills it with running phases in
 * cycles, Waves overwrites them with the sum of the harmonics, and Render then filters them and
 * applies gain and envelope. Note is the way in and calls Render only for a length and pitch pair
 * it has not met before. The envelope comes first, since its size decides how many samples the
 * other stages make. Finished notes, envelopes and a scratch buffer are kept in the voice, so even
 * asking for a note changes it, and two threads must not share one without a lock.
 */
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

// Names match exactly, in lower case; any other text throws, which makes the constructor fail
// before a voice exists.
ToneVoice::Shape ToneVoice::ParseShape(const std::string& shape) {
  if (shape == "sine") return Shape::Sine;
  if (shape == "triangle") return Shape::Triangle;
  if (shape == "square") return Shape::Square;
  if (shape == "saw") return Shape::Saw;
  throw std::invalid_argument("unknown wave '" + shape + "'");
}

// A missing key takes its default, so an empty layer object is a plain sine at gain 0.5 with a 5
// ms attack, no decay and no filter. A key of the wrong type throws.
ToneVoice::ToneVoice(const nlohmann::json& layer, int rate)
    : rate_(rate),
      shape_(ParseShape(layer.value("wave", "sine"))),
      attack_(layer.value("attack", 0.005f)),
      decay_(layer.value("decay", 0.0f)),
      gain_(layer.value("gain", 0.5f)),
      cutoff_(layer.value("lowpass", 0.0f)),
      harmonics_(layer.value("harmonics", std::vector<float>{1})) {
  // A pair: speed in Hz, then depth in semitones. The at() calls throw when either is missing, and
  // without the key the depth stays 0, which turns vibrato off in Phases.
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
  // An absent key gets an empty vector that Render fills in place. Map nodes do not move on later
  // insertions, so spans handed out earlier stay valid.
  auto [it, fresh] = made_.try_emplace(key);
  if (fresh) Render(length, from, to, it->second);
  return it->second;
}

const std::vector<float>& ToneVoice::Envelope(float length) {
  auto [it, fresh] = envelopes_.try_emplace(std::bit_cast<uint32_t>(length));
  std::vector<float>& levels = it->second;
  if (!fresh) return levels;
  // Half a second at 44100 Hz gives 22050 samples. A length that rounds to none leaves an empty
  // envelope, and Render then returns an empty note.
  const long count = std::lround(length * static_cast<float>(rate_));
  if (count <= 0) return levels;
  levels.resize(static_cast<size_t>(count));
  const auto rate = static_cast<float>(rate_);
  // A linear attack, then an exponential fall with time constant `decay` (0: hold), one factor
  // per sample, and always a short fade at the very end so that nothing clicks.
  const long attackSamples = std::lround(attack_ * rate);
  // The fade takes a quarter of the note but at most 6 ms: at 44100 Hz a 10 ms note fades over 110
  // samples, a long one over 265.
  const long fadeSamples = std::max(1L, std::lround(std::min(0.006f, length * 0.25f) * rate));
  // With a decay of 0.5 s at 44100 Hz, 22050 multiplications by this factor bring the level down
  // to 1/e, about 0.37.
  const float fall = decay_ > 0 ? std::exp(-1 / (decay_ * rate)) : 1;
  float falling = 1;
  for (long i = 0; i < count; ++i) {
    float level = falling;
    // The fall is held at 1 during the attack, so the decay starts from full level. With no attack
    // this branch is never entered, which also avoids dividing by zero.
    if (i < attackSamples) {
      level = static_cast<float>(i) / static_cast<float>(attackSamples);
    } else {
      falling *= fall;
    }
    if (count - i < fadeSamples)
      level *= static_cast<float>(count - i) / static_cast<float>(fadeSamples);
    // Cuts the inaudible tail: with a decay of 0.1 s the level passes 1e-5 about 1.15 s after the
    // attack, however long the note. The test on i keeps the silent first sample of an attack from
    // ending the note at once.
    if (level < 1e-5f && i > attackSamples) {  // past the attack it only falls
      levels.resize(static_cast<size_t>(i));
      break;
    }
    levels[static_cast<size_t>(i)] = level;
  }
  return levels;
}

void ToneVoice::Render(float length, float from, float to, std::vector<float>& out) {
  const std::vector<float>& levels = Envelope(length);
  out.resize(levels.size());
  // Must come before the quick test below, which reads the last phase.
  if (levels.empty()) return;
  // The full length, not the possibly shortened envelope, so that a glide keeps its pace when the
  // note is cut early.
  const long count = std::lround(length * static_cast<float>(rate_));
  Phases(from, to, count, out);
  // A phase is never negative, and it only grows: when the last one, times the highest
  // harmonic, is short of 2^23, every phase takes the quick way to its fraction.
  const bool quick = out.back() * static_cast<float>(harmonics_.size()) < 8388608.0f;
  // The shape and the quick path are chosen once per note, which keeps both decisions out of the
  // sample loops.
  switch (shape_) {
    case Shape::Sine:
      quick ? Waves<Shape::Sine, true>(out) : Waves<Shape::Sine, false>(out);
      break;
    case Shape::Triangle:
      quick ? Waves<Shape::Triangle, true>(out) : Waves<Shape::Triangle, false>(out);
      break;
    case Shape::Square:
      quick ? Waves<Shape::Square, true>(out) : Waves<Shape::Square, false>(out);
      break;
    case Shape::Saw:
      quick ? Waves<Shape::Saw, true>(out) : Waves<Shape::Saw, false>(out);
      break;
  }
  // The filter is new for each note, so a kept note carries no trace of the one rendered before
  // it.
  if (cutoff_ > 0) {
    OnePole filter;
    filter.SetCutoff(cutoff_, rate_);
    for (float& value : out)
      value = filter.Low(value);
  }
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = out[i] * gain_ * levels[i];
}

void ToneVoice::Phases(float from, float to, long count, std::vector<float>& phases) const {
  const auto rate = static_cast<float>(rate_);
  // The glide is exponential: one constant ratio per sample.
  const double ratio = std::pow(static_cast<double>(to) / from, 1.0 / static_cast<double>(count));
  float phase = 0;
  // Equal pitches give a ratio of exactly 1, so a steady note needs just one step: 440 Hz at 44100
  // Hz adds about 0.00998 cycles per sample.
  if (ratio == 1 && vibratoDepth_ <= 0) {
    const float step = from / rate;
    for (float& out : phases) {
      phase += step;
      out = phase;
    }
    return;
  }
  double glide = from;
  const float vibratoSpeed = kTwoPi * vibratoRate_;
  // Twelve semitones make an octave: a depth of 0.5 swings 440 Hz up to about 452.9 Hz and as far
  // down in ratio.
  const float vibratoOctaves = vibratoDepth_ / 12;
  for (size_t i = 0; i < phases.size(); ++i) {
    float frequency = static_cast<float>(glide);
    glide *= ratio;
    if (vibratoDepth_ > 0) {
      const float t = static_cast<float>(i) / rate;
      frequency *= std::pow(2.0f, vibratoOctaves * std::sin(vibratoSpeed * t));
    }
    // Summing the steps keeps the wave continuous while the frequency changes.
    phase += frequency / rate;
    phases[i] = phase;
  }
}

template <ToneVoice::Shape kShape, bool kQuick>
float ToneVoice::Wave(float phase) {
  if constexpr (kShape == Shape::Sine) {
    const SineTable& sine = SineTable::Get();
    // Truncation equals rounding down because phases are not negative: 3.25 becomes 0.25.
    return kQuick ? sine.InCycle(phase - static_cast<float>(static_cast<int>(phase)))
                  : sine.Cycles(phase);
  }
  const float t = kQuick ? phase - static_cast<float>(static_cast<int>(phase)) : Fraction(phase);
  // Runs from 1 at t = 0 down to -1 at 0.5 and back up.
  if constexpr (kShape == Shape::Triangle) return 4 * std::abs(t - 0.5f) - 1;
  if constexpr (kShape == Shape::Square) return t < 0.5f ? 0.7f : -0.7f;
  return 2 * t - 1;
}

template <ToneVoice::Shape kShape, bool kQuick>
void ToneVoice::Waves(std::vector<float>& phases) {
  const size_t count = phases.size();
  float* at = phases.data();
  const size_t last = harmonics_.size();
  // An empty harmonics list means silence; the code below would index before its start.
  if (last == 0) {
    std::fill(phases.begin(), phases.end(), 0.0f);
    return;
  }
  // Harmonic by harmonic, summed in the same order as sample by sample; the last one writes
  // over the phases, which it is the last to need.
  float* sums = at;
  // Several harmonics all need the phases, so the sum gathers in the scratch buffer. The first
  // pass assigns instead of adding, which clears what the previous note left there.
  if (last > 1) {
    sums_.resize(count);
    sums = sums_.data();
    const float weight = harmonics_[0];
    for (size_t i = 0; i < count; ++i)
      sums[i] = 0 + weight * Wave<kShape, kQuick>(at[i]);
  }
  // Entry h weighs harmonic h + 1. For {1, 0.5, 0.25} the pass above does the base pitch, this
  // loop the double at 0.5, and the final pass the triple at 0.25.
  for (size_t h = 1; h + 1 < last; ++h) {
    const float weight = harmonics_[h];
    const auto multiple = static_cast<float>(h + 1);
    for (size_t i = 0; i < count; ++i)
      sums[i] += weight * Wave<kShape, kQuick>(at[i] * multiple);
  }
  const float weight = harmonics_[last - 1];
  const auto multiple = static_cast<float>(last);
  // With a single harmonic, sums still points at the phases, so adding it would mix them into the
  // sound.
  if (last == 1) {
    for (size_t i = 0; i < count; ++i)
      at[i] = 0 + weight * Wave<kShape, kQuick>(at[i]);
  } else {
    for (size_t i = 0; i < count; ++i)
      at[i] = sums[i] + weight * Wave<kShape, kQuick>(at[i] * multiple);
  }
}

}  // namespace engine
