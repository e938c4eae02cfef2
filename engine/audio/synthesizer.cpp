#include "engine/audio/synthesizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <future>
#include <numbers>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>

#include "engine/audio/audio.h"
#include "engine/core/log.h"

namespace engine {

namespace {

using nlohmann::json;
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Where a layer writes: a one-shot grows to fit, a loop wraps around its own length.
class Canvas {
 public:
  Canvas(int rate, float seconds, bool loop)
      : rate_(rate),
        loop_(loop),
        samples_(static_cast<size_t>(seconds * static_cast<float>(rate))) {}
  int Rate() const { return rate_; }
  bool Loop() const { return loop_; }
  float Length() const { return static_cast<float>(samples_.size()) / static_cast<float>(rate_); }
  void Add(long index, float value) {
    if (index < 0) return;
    if (loop_) {
      if (samples_.empty()) return;
      samples_[static_cast<size_t>(index) % samples_.size()] += value;
    } else {
      if (static_cast<size_t>(index) >= samples_.size())
        samples_.resize(static_cast<size_t>(index) + 1);
      samples_[static_cast<size_t>(index)] += value;
    }
  }
  std::vector<float>& Samples() { return samples_; }

 private:
  int rate_;
  bool loop_;
  std::vector<float> samples_;
};

enum class Shape { Sine, Triangle, Square, Saw };

Shape ParseShape(const std::string& shape) {
  if (shape == "sine") return Shape::Sine;
  if (shape == "triangle") return Shape::Triangle;
  if (shape == "square") return Shape::Square;
  if (shape == "saw") return Shape::Saw;
  throw std::invalid_argument("unknown wave '" + shape + "'");
}

// A sine table: the music alone is millions of samples, and std::sin made start-up slow.
class SineTable {
 public:
  SineTable() {
    for (size_t i = 0; i <= kSize; ++i) {
      values_[i] = std::sin(kTwoPi * static_cast<float>(i) / static_cast<float>(kSize));
    }
  }
  float operator()(float t) const {
    const float at = t * static_cast<float>(kSize);
    const auto index = static_cast<size_t>(at);
    const float fraction = at - static_cast<float>(index);
    return values_[index] + (values_[index + 1] - values_[index]) * fraction;
  }

 private:
  static constexpr size_t kSize = 4096;
  std::array<float, kSize + 1> values_{};
};
const SineTable kSine;

float Wave(Shape shape, float phase) {
  const float t = phase - std::floor(phase);
  switch (shape) {
    case Shape::Sine:
      return kSine(t);
    case Shape::Triangle:
      return 4 * std::abs(t - 0.5f) - 1;
    case Shape::Square:
      return t < 0.5f ? 0.7f : -0.7f;
    case Shape::Saw:
      return 2 * t - 1;
  }
  return 0;
}

// Linear attack, then an exponential fall with time constant `decay` (0: hold), and always a
// short fade at the very end so that nothing clicks.
float Envelope(float t, float length, float attack, float decay) {
  if (t < 0 || t > length) return 0;
  float level = attack > 0 && t < attack ? t / attack : 1;
  if (decay > 0) level *= std::exp(-std::max(0.0f, t - attack) / decay);
  const float fade = std::min(0.006f, length * 0.25f);
  if (length - t < fade) level *= (length - t) / fade;
  return level;
}

struct OnePole {
  float state = 0;
  float coefficient = 1;
  void SetCutoff(float cutoff, int rate) {
    coefficient = 1 - std::exp(-kTwoPi * cutoff / static_cast<float>(rate));
  }
  float Low(float input) {
    state += coefficient * (input - state);
    return state;
  }
};

void RenderTone(Canvas& canvas, float start, float length, float from, float to,
                const json& layer) {
  const Shape shape = ParseShape(layer.value("wave", "sine"));
  const float attack = layer.value("attack", 0.005f);
  const float decay = layer.value("decay", 0.0f);
  const float gain = layer.value("gain", 0.5f);
  const float cutoff = layer.value("lowpass", 0.0f);
  std::vector<float> harmonics = layer.value("harmonics", std::vector<float>{1});
  float vibratoRate = 0;
  float vibratoDepth = 0;
  if (layer.contains("vibrato")) {
    vibratoRate = layer["vibrato"].at(0).get<float>();
    vibratoDepth = layer["vibrato"].at(1).get<float>();
  }
  const int rate = canvas.Rate();
  const long first = std::lround(start * static_cast<float>(rate));
  const long count = std::lround(length * static_cast<float>(rate));
  float phase = 0;
  OnePole filter;
  if (cutoff > 0) filter.SetCutoff(cutoff, rate);
  // The glide is exponential: one constant ratio per sample.
  const double ratio =
      count > 0 ? std::pow(static_cast<double>(to) / from, 1.0 / static_cast<double>(count)) : 1;
  double glide = from;
  // The envelope of Envelope(), stepped: the fall is one factor per sample.
  const long attackSamples = std::lround(attack * static_cast<float>(rate));
  const long fadeSamples =
      std::max(1L, std::lround(std::min(0.006f, length * 0.25f) * static_cast<float>(rate)));
  const float fall = decay > 0 ? std::exp(-1 / (decay * static_cast<float>(rate))) : 1;
  float falling = 1;
  for (long i = 0; i < count; ++i, glide *= ratio) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    float level = falling;
    if (i < attackSamples) {
      level = static_cast<float>(i) / static_cast<float>(attackSamples);
    } else {
      falling *= fall;
    }
    if (count - i < fadeSamples)
      level *= static_cast<float>(count - i) / static_cast<float>(fadeSamples);
    if (level < 1e-5f && i > attackSamples) break;  // past the attack it only falls
    float frequency = static_cast<float>(glide);
    if (vibratoDepth > 0) {
      frequency *= std::pow(2.0f, vibratoDepth / 12 * std::sin(kTwoPi * vibratoRate * t));
    }
    phase += frequency / static_cast<float>(rate);
    float value = 0;
    for (size_t h = 0; h < harmonics.size(); ++h) {
      value += harmonics[h] * Wave(shape, phase * static_cast<float>(h + 1));
    }
    if (cutoff > 0) value = filter.Low(value);
    canvas.Add(first + i, value * gain * level);
  }
}

void RenderNoise(Canvas& canvas, const json& layer, std::mt19937& random) {
  const float start = layer.value("start", 0.0f);
  float length = layer.value("length", canvas.Length() - start);
  const float attack = layer.value("attack", 0.01f);
  const float decay = layer.value("decay", 0.0f);
  const float gain = layer.value("gain", 0.3f);
  const float lowFrom = layer.value("lowpass", 8000.0f);
  const float lowTo = layer.value("lowpassTo", lowFrom);
  const float high = layer.value("highpass", 0.0f);
  float lfoRate = 0;
  float lfoDepth = 0;
  if (layer.contains("lfo")) {
    lfoRate = layer["lfo"].at(0).get<float>();
    lfoDepth = layer["lfo"].at(1).get<float>();
  }
  const int rate = canvas.Rate();
  // A bed that spans a whole loop overlaps its own start by `blend` and crossfades into it.
  const bool bed = canvas.Loop() && start == 0 && length >= canvas.Length();
  const float blend = bed ? std::min(1.0f, length * 0.25f) : 0;
  if (bed) length = canvas.Length() + blend;
  std::uniform_real_distribution<float> white(-1, 1);
  OnePole low;
  OnePole highCut;
  if (high > 0) highCut.SetCutoff(high, rate);
  const long first = std::lround(start * static_cast<float>(rate));
  const long count = std::lround(length * static_cast<float>(rate));
  for (long i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float progress = length > 0 ? t / length : 0;
    // The sweep moves slowly next to the sample rate: a new coefficient every 32 samples.
    if (i % 32 == 0) low.SetCutoff(lowFrom * std::pow(lowTo / lowFrom, progress), rate);
    float value = low.Low(white(random));
    if (high > 0) value -= highCut.Low(value);
    float level = bed ? 1 : Envelope(t, length, attack, decay);
    if (bed) {
      if (t < blend) level = std::sin(t / blend * std::numbers::pi_v<float> / 2);
      if (t > length - blend)
        level = std::cos((t - (length - blend)) / blend * std::numbers::pi_v<float> / 2);
    }
    if (lfoDepth > 0) {
      // Whole cycles per loop, so that the swell repeats with it.
      float cycles = lfoRate * canvas.Length();
      if (bed) cycles = std::max(1.0f, std::round(cycles));
      const float lfoHz = bed ? cycles / canvas.Length() : lfoRate;
      level *= 1 - lfoDepth * 0.5f * (1 + std::sin(kTwoPi * lfoHz * t));
    }
    canvas.Add(first + i, value * gain * level);
  }
}

// A bird's call: a few quick upward or downward whistles.
void RenderChirps(Canvas& canvas, const json& layer, std::mt19937& random) {
  const int count = layer.value("count", 3);
  const float start = layer.value("start", 0.0f);
  const float spacing = layer.value("spacing", 0.12f);
  const float jitter = layer.value("jitter", 0.0f);
  const float length = layer.value("length", 0.07f);
  const float from = layer.value("freq", 3000.0f);
  const float to = layer.value("to", 4200.0f);
  const float spreadFrequency = layer.value("spreadFreq", 0.0f);
  const float within = layer.value("within", 0.0f);  // scatter calls over this many seconds
  const int calls = layer.value("calls", 1);
  std::uniform_real_distribution<float> unit(0, 1);
  json tone = layer;
  tone["attack"] = layer.value("attack", length * 0.3f);
  for (int call = 0; call < calls; ++call) {
    const float at = within > 0 ? start + unit(random) * within : start;
    const float pitch = 1 + spreadFrequency * (unit(random) * 2 - 1);
    const int notes = std::max(1, count - (within > 0 ? static_cast<int>(unit(random) * 2) : 0));
    for (int i = 0; i < notes; ++i) {
      const float when = at + static_cast<float>(i) * spacing + jitter * unit(random);
      RenderTone(canvas, when, length, from * pitch, to * pitch, tone);
    }
  }
}

// Crickets: bursts of a high tone pulsed quickly, a few voices out of step.
void RenderCrickets(Canvas& canvas, const json& layer, std::mt19937& random) {
  const int voices = layer.value("voices", 3);
  const float frequency = layer.value("freq", 4300.0f);
  const float pulse = layer.value("pulse", 28.0f);
  const float chirpEvery = layer.value("every", 0.9f);
  const float chirpLength = layer.value("length", 0.22f);
  const float gain = layer.value("gain", 0.1f);
  std::uniform_real_distribution<float> unit(0, 1);
  const int rate = canvas.Rate();
  const float total = canvas.Length();
  for (int v = 0; v < voices; ++v) {
    const float pitch = frequency * (0.9f + 0.2f * unit(random));
    const float offset = unit(random) * chirpEvery;
    const float loudness = gain * (0.5f + 0.5f * unit(random));
    for (float at = offset; at < total; at += chirpEvery * (0.85f + 0.3f * unit(random))) {
      const long first = std::lround(at * static_cast<float>(rate));
      const long count = std::lround(chirpLength * static_cast<float>(rate));
      for (long i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float trill = 0.5f * (1 - std::cos(kTwoPi * pulse * t));
        const float shape = std::sin(std::numbers::pi_v<float> * t / chirpLength);
        canvas.Add(first + i, std::sin(kTwoPi * pitch * t) * trill * shape * loudness);
      }
    }
  }
}

// Notes on a beat grid: "C5 - E5 . G4+B4+D5" where "-" holds the previous note one more step
// and "." rests; "|" is only for the reader.
void RenderPattern(Canvas& canvas, const json& layer) {
  const float bpm = layer.value("bpm", 90.0f);
  const float step = layer.value("step", 0.5f) * 60 / bpm;
  const float start = layer.value("start", 0.0f);
  const float legato = layer.value("legato", 1.0f);
  const float tail = layer.value("tail", 0.3f);
  std::istringstream words(layer.at("pattern").get<std::string>());
  std::vector<std::string> tokens;
  for (std::string word; words >> word;) {
    if (word != "|") tokens.push_back(word);
  }
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i] == "-" || tokens[i] == ".") continue;
    size_t held = 1;
    while (i + held < tokens.size() && tokens[i + held] == "-")
      ++held;
    const float length = static_cast<float>(held) * step * legato + tail;
    std::string chord = tokens[i];
    for (size_t plus; !chord.empty();
         chord = plus == std::string::npos ? "" : chord.substr(plus + 1)) {
      plus = chord.find('+');
      const float frequency = Synthesizer::NoteFrequency(chord.substr(0, plus));
      RenderTone(canvas, start + static_cast<float>(i) * step, length, frequency, frequency, layer);
    }
  }
}

}  // namespace

float Synthesizer::NoteFrequency(const json& note) {
  if (note.is_number()) return note.get<float>();
  const std::string text = note.get<std::string>();
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') {
    throw std::invalid_argument("bad note '" + text + "'");
  }
  int semitone = kSemitones[text[0] - 'A'];
  size_t at = 1;
  if (text[at] == '#')
    semitone += 1, ++at;
  else if (text[at] == 'b')
    semitone -= 1, ++at;
  const int octave = std::stoi(text.substr(at));
  const int fromA4 = semitone - 9 + (octave - 4) * 12;
  return 440.0f * std::pow(2.0f, static_cast<float>(fromA4) / 12.0f);
}

std::shared_ptr<AudioClip> Synthesizer::Render(const std::string& name, const json& recipe) const {
  const bool loop = recipe.value("loop", false);
  Canvas canvas(sampleRate_, recipe.value("duration", loop ? 8.0f : 0.0f), loop);
  std::mt19937 random(recipe.value("seed", 7u));
  for (const json& layer : recipe.at("layers")) {
    const std::string type = layer.at("type").get<std::string>();
    if (type == "tone") {
      const float from = NoteFrequency(layer.at("freq"));
      const float to = layer.contains("to") ? NoteFrequency(layer["to"]) : from;
      RenderTone(canvas, layer.value("start", 0.0f), layer.at("length").get<float>(), from, to,
                 layer);
    } else if (type == "notes") {
      // [note, start, length] each, sharing the layer's sound.
      for (const json& note : layer.at("notes")) {
        const float frequency = NoteFrequency(note.at(0));
        RenderTone(canvas, note.at(1).get<float>(), note.at(2).get<float>(), frequency, frequency,
                   layer);
      }
    } else if (type == "noise") {
      RenderNoise(canvas, layer, random);
    } else if (type == "chirps") {
      RenderChirps(canvas, layer, random);
    } else if (type == "crickets") {
      RenderCrickets(canvas, layer, random);
    } else if (type == "pattern") {
      RenderPattern(canvas, layer);
    } else {
      throw std::invalid_argument("unknown layer type '" + type + "'");
    }
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = sampleRate_;
  clip->samples = std::move(canvas.Samples());
  float peak = 0;
  for (float s : clip->samples)
    peak = std::max(peak, std::abs(s));
  const float target = std::clamp(recipe.value("peak", 0.7f), 0.0f, 0.98f);
  if (peak > 0) {
    for (float& s : clip->samples)
      s *= target / peak;
  }
  return clip;
}

int Synthesizer::RenderAll(const json& document, Audio& audio, Log& log) const {
  int made = 0;
  if (!document.contains("clips") || !document["clips"].is_object()) {
    log.Error("Sound recipes have no \"clips\" object");
    return 0;
  }
  for (const auto& [name, recipe] : document["clips"].items()) {
    try {
      audio.AddClip(Render(name, recipe));
      ++made;
    } catch (const std::exception& error) {
      log.Error("Sound '" + name + "' could not be made: " + error.what());
    }
  }
  return made;
}

std::optional<json> Synthesizer::ReadRecipes(const std::string& path, Log& log) {
  std::ifstream file(path);
  if (!file) {
    log.Error("No sound recipes at " + path + ": the game plays without sound");
    return std::nullopt;
  }
  json document = json::parse(file, nullptr, false);
  if (document.is_discarded()) {
    log.Error("Sound recipes in " + path + " are not valid JSON: the game plays without sound");
    return std::nullopt;
  }
  return document;
}

int Synthesizer::LoadFile(const std::string& path, Audio& audio, Log& log) const {
  const std::optional<json> document = ReadRecipes(path, log);
  return document ? RenderAll(*document, audio, log) : 0;
}

int Synthesizer::LoadFileInBackground(const std::string& path, Audio& audio, Log& log) const {
  std::optional<json> document = ReadRecipes(path, log);
  if (!document) return 0;
  if (!document->contains("clips") || !(*document)["clips"].is_object()) {
    log.Error("Sound recipes have no \"clips\" object");
    return 0;
  }
  std::vector<std::string> names;
  for (const auto& [name, recipe] : (*document)["clips"].items())
    names.push_back(name);
  // The worker owns its copy of the recipes and reports back only through its result.
  auto batch = std::async(
      std::launch::async, [recipes = std::move((*document)["clips"]), rate = sampleRate_]() {
        Audio::ClipBatch made;
        const Synthesizer synthesizer(rate);
        for (const auto& [name, recipe] : recipes.items()) {
          try {
            made.clips.push_back(synthesizer.Render(name, recipe));
          } catch (const std::exception& error) {
            made.errors.push_back("Sound '" + name + "' could not be made: " + error.what());
          }
        }
        return made;
      });
  const int count = static_cast<int>(names.size());
  audio.AddPendingClips(std::move(names), std::move(batch));
  return count;
}

}  // namespace engine
