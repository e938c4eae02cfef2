#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class Audio;
class Log;

// Makes the game's sounds at start from small recipes (data/audio/sounds.json): tones and
// note patterns with soft envelopes, filtered noise, bird chirps and crickets. Loops wrap their
// tails around so that they repeat without a seam. Every clip is scaled to its recipe's peak,
// so nothing leaves [-1, 1].
class Synthesizer {
 public:
  explicit Synthesizer(int sampleRate = 44100) : sampleRate_(sampleRate) {}

  // Throws nlohmann::json::exception or std::invalid_argument on a malformed recipe.
  std::shared_ptr<AudioClip> Render(const std::string& name, const nlohmann::json& recipe) const;
  // Renders every recipe of a document {"clips": {name: recipe}} into the library. A broken
  // recipe is logged and skipped; returns how many clips were made.
  int RenderAll(const nlohmann::json& document, Audio& audio, Log& log) const;
  // Reads the document from a file; a missing or unreadable file is logged, nothing thrown.
  int LoadFile(const std::string& path, Audio& audio, Log& log) const;
  // As LoadFile, but the clips are made on a worker thread while the game starts: the library
  // knows their names at once and waits only for a clip asked for before it is made. Returns
  // how many recipes there are; a broken one is logged when the batch is taken in.
  int LoadFileInBackground(const std::string& path, Audio& audio, Log& log) const;

  // "A4" = 440 Hz, "C#5", "Bb3"; a plain number is taken as Hz.
  static float NoteFrequency(const nlohmann::json& note);

 private:
  static std::optional<nlohmann::json> ReadRecipes(const std::string& path, Log& log);

  int sampleRate_;
};

}  // namespace engine
