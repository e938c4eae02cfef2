/*
 * Turns JSON sound recipes into clips of samples. Render mixes a recipe's layers one after another
 * into a SampleCanvas, checks the result and scales it to the recipe's peak. One seeded random
 * generator runs through all layers, so a recipe sounds the same each time, but adding or
 * reordering random layers changes those after it. Loading either renders at once or hands the
 * recipes to a worker, whose batch goes to Audio as pending clips. A bad recipe throws inside
 * Render and costs just its own clip, because both loaders catch it per clip.
 */
#include "engine/audio/synthesizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <future>
#include <limits>
#include <numbers>
#include <optional>
#include <random>
#include <span>
#include <sstream>
#include <stdexcept>

#include "engine/audio/audio.h"
#include "engine/audio/mersenne_twister.h"
#include "engine/audio/one_pole.h"
#include "engine/audio/sample_canvas.h"
#include "engine/audio/sine_table.h"
#include "engine/audio/tone_voice.h"
#include "engine/core/log.h"

namespace engine {

namespace {

using nlohmann::json;
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Linear attack, then an exponential fall with time constant `decay` (0: hold), and always a
// short fade at the very end so that nothing clicks.
float Envelope(float t, float length, float attack, float decay) {
  if (t < 0 || t > length) return 0;
  float level = attack > 0 && t < attack ? t / attack : 1;
  // The fall counts from the end of the attack: `decay` seconds later the level is at about 0.37.
  if (decay > 0) level *= std::exp(-std::max(0.0f, t - attack) / decay);
  // At most a quarter of the sound, so a 0.01 s note fades over 2.5 ms rather than 6.
  const float fade = std::min(0.006f, length * 0.25f);
  if (length - t < fade) level *= (length - t) / fade;
  return level;
}

// Noise is made and mixed in blocks of this many samples.
constexpr size_t kBlock = 4096;

// White noise passes a low-pass, then an optional high-pass, and is shaped by the envelope or, for
// a bed, by the crossfade. One random number is drawn per sample, so a changed length also shifts
// what later layers draw.
void RenderNoise(SampleCanvas& canvas, const json& layer, MersenneTwister& random) {
  const float start = layer.value("start", 0.0f);
  // Without a length the noise runs to the canvas's present end; in a one-shot that depends on the
  // duration and on the layers mixed before.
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
  // The canvas wraps the extra part around: in an 8 s loop the bed is 9 s long, and its last
  // second lands on the first, one fading out as the other fades in.
  if (bed) length = canvas.Length() + blend;
  // Whole cycles of the swell per loop, so that it repeats with it.
  float cycles = lfoRate * canvas.Length();
  // For example 0.1 Hz over 8 s is 0.8 cycles, rounded to 1, so the swell runs at 0.125 Hz and
  // meets itself at the seam.
  if (bed) cycles = std::max(1.0f, std::round(cycles));
  const float lfoHz = bed ? cycles / canvas.Length() : lfoRate;
  const SineTable& sine = SineTable::Get();
  std::uniform_real_distribution<float> white(-1, 1);
  OnePole low;
  OnePole highCut;
  if (high > 0) highCut.SetCutoff(high, rate);
  const long first = std::lround(start * static_cast<float>(rate));
  const long count = std::lround(length * static_cast<float>(rate));
  // The sweep moves slowly next to the sample rate: a new coefficient every 32 samples, or
  // one for all when it stands still.
  const bool sweeps = lowTo != lowFrom;
  low.SetCutoff(lowFrom, rate);
  const float fadeOutFrom = length - blend;
  std::array<float, kBlock> block;
  for (long from = 0; from < count; from += static_cast<long>(kBlock)) {
    const long to = std::min(count, from + static_cast<long>(kBlock));
    for (long i = from; i < to; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(rate);
      if (sweeps && i % 32 == 0) {
        const float progress = length > 0 ? t / length : 0;
        // Moves by equal ratios, as pitch is heard: from 8000 to 2000 Hz it passes 4000 halfway.
        low.SetCutoff(lowFrom * std::pow(lowTo / lowFrom, progress), rate);
      }
      float value = low.Low(white(random));
      // Taking away the low-passed part leaves the highs.
      if (high > 0) value -= highCut.Low(value);
      float level = 1;
      if (!bed) {
        level = Envelope(t, length, attack, decay);
      } else if (t < blend) {
        level = sine.Cycles(t / blend / 4);  // a quarter of a sine in, a quarter of a cosine out
      } else if (t > fadeOutFrom) {
        // The quarter-cycle offset makes this a cosine. Its square and that of the fade-in add up
        // to 1, which keeps the loudness of two unrelated stretches of noise even across the seam.
        level = sine.Cycles((t - fadeOutFrom) / blend / 4 + 0.25f);
      }
      // The swell moves between 1 and 1 - lfoDepth: a depth of 0.4 gives 0.6 to 1.
      if (lfoDepth > 0) level *= 1 - lfoDepth * 0.5f * (1 + sine.Cycles(lfoHz * t));
      block[static_cast<size_t>(i - from)] = value * gain * level;
    }
    // The last block may be short, so just its filled part is mixed.
    canvas.Mix(first + from, std::span(block).first(static_cast<size_t>(to - from)));
  }
}

// A bird's call: a few quick upward or downward whistles.
void RenderChirps(SampleCanvas& canvas, const json& layer, MersenneTwister& random) {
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
  // A copy, so that the default attack can follow the note's length: 0.07 s gives 0.021 s.
  json tone = layer;
  tone["attack"] = layer.value("attack", length * 0.3f);
  ToneVoice voice(tone, canvas.Rate());
  const auto rate = static_cast<float>(canvas.Rate());
  for (int call = 0; call < calls; ++call) {
    const float at = within > 0 ? start + unit(random) * within : start;
    // A spread of 0.1 puts the whole call between 0.9 and 1.1 times its pitch; the notes within it
    // keep their relation.
    const float pitch = 1 + spreadFrequency * (unit(random) * 2 - 1);
    // Scattered calls may lose a note for variety, but keep at least one.
    const int notes = std::max(1, count - (within > 0 ? static_cast<int>(unit(random) * 2) : 0));
    for (int i = 0; i < notes; ++i) {
      // The number is drawn even when jitter is 0, so changing the jitter leaves the other draws
      // as they were.
      const float when = at + static_cast<float>(i) * spacing + jitter * unit(random);
      canvas.Mix(std::lround(when * rate), voice.Note(length, from * pitch, to * pitch));
    }
  }
}

// Crickets: bursts of a high tone pulsed quickly, a few voices out of step. Every burst of a
// voice is the same, so each voice's is made once.
void RenderCrickets(SampleCanvas& canvas, const json& layer, MersenneTwister& random) {
  const int voices = layer.value("voices", 3);
  const float frequency = layer.value("freq", 4300.0f);
  const float pulse = layer.value("pulse", 28.0f);
  const float chirpEvery = layer.value("every", 0.9f);
  const float chirpLength = layer.value("length", 0.22f);
  const float gain = layer.value("gain", 0.1f);
  std::uniform_real_distribution<float> unit(0, 1);
  const int rate = canvas.Rate();
  // Read once before anything is mixed: a burst that overruns a one-shot makes the canvas longer,
  // and must not prolong the loop below.
  const float total = canvas.Length();
  const long count = std::lround(chirpLength * static_cast<float>(rate));
  // A negative length gives an empty burst instead of a huge size.
  std::vector<float> chirp(static_cast<size_t>(std::max(0L, count)));
  for (int v = 0; v < voices; ++v) {
    const float pitch = frequency * (0.9f + 0.2f * unit(random));
    const float offset = unit(random) * chirpEvery;
    const float loudness = gain * (0.5f + 0.5f * unit(random));
    for (size_t i = 0; i < chirp.size(); ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(rate);
      // Swings between 0 and 1 `pulse` times a second, starting silent; the defaults give about
      // six pulses in a burst of 0.22 s.
      const float trill = 0.5f * (1 - std::cos(kTwoPi * pulse * t));
      // Half a sine over the burst, so it rises from silence and falls back to it.
      const float shape = std::sin(std::numbers::pi_v<float> * t / chirpLength);
      chirp[i] = std::sin(kTwoPi * pitch * t) * trill * shape * loudness;
    }
    // The gap varies between 0.85 and 1.15 of `every`, so the voices drift against each other
    // instead of falling into step.
    for (float at = offset; at < total; at += chirpEvery * (0.85f + 0.3f * unit(random))) {
      canvas.Mix(std::lround(at * static_cast<float>(rate)), chirp);
    }
  }
}

// Notes on a beat grid: "C5 - E5 . G4+B4+D5" where "-" holds the previous note one more step
// and "." rests; "|" is only for the reader.
void RenderPattern(SampleCanvas& canvas, const json& layer) {
  const float bpm = layer.value("bpm", 90.0f);
  // `step` is in beats: half a beat at 90 bpm lasts a third of a second.
  const float step = layer.value("step", 0.5f) * 60 / bpm;
  const float start = layer.value("start", 0.0f);
  const float legato = layer.value("legato", 1.0f);
  const float tail = layer.value("tail", 0.3f);
  std::istringstream words(layer.at("pattern").get<std::string>());
  std::vector<std::string> tokens;
  for (std::string word; words >> word;) {
    // Bars are dropped before the steps are numbered, so they take no time.
    if (word != "|") tokens.push_back(word);
  }
  ToneVoice voice(layer, canvas.Rate());
  const auto rate = static_cast<float>(canvas.Rate());
  for (size_t i = 0; i < tokens.size(); ++i) {
    // A hold was already counted by the note before it; one that follows a rest stays silent.
    if (tokens[i] == "-" || tokens[i] == ".") continue;
    // In "C5 - - E5" the C5 is held for 3 steps and E5 starts at step 3.
    size_t held = 1;
    while (i + held < tokens.size() && tokens[i + held] == "-")
      ++held;
    // The tail lets a note ring on into the next: two steps of a third of a second with a tail of
    // 0.3 make about 0.97 s.
    const float length = static_cast<float>(held) * step * legato + tail;
    const long first = std::lround((start + static_cast<float>(i) * step) * rate);
    std::string chord = tokens[i];
    // Cuts the chord at each plus: "G4+B4" sounds G4, leaves "B4", sounds that and ends on the
    // empty rest. All its notes begin at the same sample.
    for (size_t plus; !chord.empty();
         chord = plus == std::string::npos ? "" : chord.substr(plus + 1)) {
      plus = chord.find('+');
      const float frequency = Synthesizer::NoteFrequency(chord.substr(0, plus));
      canvas.Mix(first, voice.Note(length, frequency, frequency));
    }
  }
}

}  // namespace

// A number is taken as hertz; text is a capital letter, an optional # or b, and an octave.
float Synthesizer::NoteFrequency(const json& note) {
  if (note.is_number()) return note.get<float>();
  const std::string text = note.get<std::string>();
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  // Two characters at least, so that the look at the sign after the letter stays inside the text.
  if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') {
    throw std::invalid_argument("bad note '" + text + "'");
  }
  int semitone = kSemitones[text[0] - 'A'];
  size_t at = 1;
  if (text[at] == '#')
    semitone += 1, ++at;
  else if (text[at] == 'b')
    semitone -= 1, ++at;
  // stoi throws when no number follows, as in "C#", so such a note fails its clip like any other
  // bad one.
  const int octave = std::stoi(text.substr(at));
  // Semitones from A4, with A at 9 within its octave: C5 is 0 - 9 + 12 = 3, which gives about 523
  // Hz.
  const int fromA4 = semitone - 9 + (octave - 4) * 12;
  return 440.0f * std::pow(2.0f, static_cast<float>(fromA4) / 12.0f);
}

// Layers add up in the order of the recipe. An unknown type, a missing required field or a bad
// note throws, so callers need to catch.
std::shared_ptr<AudioClip> Synthesizer::Render(const std::string& name, const json& recipe) const {
  const bool loop = recipe.value("loop", false);
  // A loop needs a length to wrap at, 8 s unless given; a one-shot may start empty and grows with
  // its layers.
  SampleCanvas canvas(sampleRate_, recipe.value("duration", loop ? 8.0f : 0.0f), loop);
  MersenneTwister random(recipe.value("seed", 7u));
  const auto rate = static_cast<float>(sampleRate_);
  for (const json& layer : recipe.at("layers")) {
    const std::string type = layer.at("type").get<std::string>();
    if (type == "tone") {
      const float from = NoteFrequency(layer.at("freq"));
      const float to = layer.contains("to") ? NoteFrequency(layer["to"]) : from;
      ToneVoice voice(layer, sampleRate_);
      canvas.Mix(std::lround(layer.value("start", 0.0f) * rate),
                 voice.Note(layer.at("length").get<float>(), from, to));
    } else if (type == "notes") {
      // [note, start, length] each, sharing the layer's sound.
      ToneVoice voice(layer, sampleRate_);
      for (const json& note : layer.at("notes")) {
        const float frequency = NoteFrequency(note.at(0));
        canvas.Mix(std::lround(note.at(1).get<float>() * rate),
                   voice.Note(note.at(2).get<float>(), frequency, frequency));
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
  // Moves the samples out, so the canvas is not to be used after this.
  clip->samples = std::move(canvas.Samples());
  float peak = 0;
  for (float s : clip->samples) {
    const float magnitude = std::abs(s);
    // A note of no pitch (0 Hz glides into 0/0) or an overflowing gain would hand the mixer
    // NaN or infinity.
    if (!(magnitude <= std::numeric_limits<float>::max())) {
      throw std::invalid_argument("its numbers run out of range");
    }
    peak = std::max(peak, magnitude);
  }
  // The loudest sample ends up at this level, so the layers' gains set their balance and not the
  // final volume. With a target of 0.7 a mix peaking at 1.4 is halved.
  const float target = std::clamp(recipe.value("peak", 0.7f), 0.0f, 0.98f);
  // A silent clip stays as it is, since there is no peak to divide by.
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
    // Inside the loop, so one bad recipe does not stop those after it.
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
  // The false turns exceptions off: a syntax error comes back as a discarded value.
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

// Returns how many clips were handed to the worker, not how many succeed; failures reach the log
// when Audio takes in the batch. LoadFile, by contrast, counts the clips made.
int Synthesizer::LoadFileInBackground(const std::string& path, Audio& audio, Log& log) const {
  std::optional<json> document = ReadRecipes(path, log);
  if (!document) return 0;
  if (!document->contains("clips") || !(*document)["clips"].is_object()) {
    log.Error("Sound recipes have no \"clips\" object");
    return 0;
  }
  std::vector<std::string> names;
  // Collected before the recipes are moved into the worker, which leaves nothing to read here.
  for (const auto& [name, recipe] : (*document)["clips"].items())
    names.push_back(name);
  // The worker owns its copy of the recipes and reports back only through its result.
  auto batch = std::async(
      std::launch::async, [recipes = std::move((*document)["clips"]), rate = sampleRate_]() {
        Audio::ClipBatch made;
        // Made from the captured rate, so the worker does not depend on this Synthesizer staying
        // alive.
        const Synthesizer synthesizer(rate);
        for (const auto& [name, recipe] : recipes.items()) {
          try {
            made.clips.push_back(synthesizer.Render(name, recipe));
          } catch (const std::exception& error) {
            // Stored rather than logged, which keeps the log off the worker's thread.
            made.errors.push_back("Sound '" + name + "' could not be made: " + error.what());
          }
        }
        return made;
      });
  // Counted before the names are moved away.
  const int count = static_cast<int>(names.size());
  audio.AddPendingClips(std::move(names), std::move(batch));
  return count;
}

}  // namespace engine
