/*
 * Tests the synthesizer from single note names up to the game's whole recipe file. The fixture
 * renders that file once for its suite, and its tests only read the resulting clips, checking
 * loudness, length, loop seams and quiet ends. The remaining tests build a Log and an Audio of
 * their own and feed in small recipes, so that failures can be provoked and found in the log. The
 * last two cover background rendering, where a batch made on a worker has to reach Audio either
 * when a clip is asked for or as frames pass.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/audio/synthesizer.h"
#include "engine/core/log.h"

namespace {

using namespace engine;
using nlohmann::json;

// The real data file, so an edit to the game's sounds can fail these tests without any change in
// code.
const std::string kRecipes = std::string(SUNPATCH_SOURCE_DIR) + "/data/audio/sounds.json";

// Log, Audio and the count are static because rendering all sounds is done once for the suite. Its
// tests share them and must not add or change clips.
class SynthesizerTest : public ::testing::Test {
 protected:
  // The order matters: Audio is built on the Log, and LoadFile needs both.
  static void SetUpTestSuite() {
    log = new Log;
    audio = new Audio(*log);
    made = Synthesizer().LoadFile(kRecipes, *audio, *log);
  }
  // Audio goes first because it was constructed with a reference to the Log.
  static void TearDownTestSuite() {
    delete audio;
    delete log;
  }
  static Log* log;
  static Audio* audio;
  // The number of clips LoadFile says it made, compared later with what Audio really holds.
  static int made;
};
Log* SynthesizerTest::log = nullptr;
Audio* SynthesizerTest::audio = nullptr;
int SynthesizerTest::made = 0;

// Root mean square, a measure of overall loudness that a single loud sample can't raise much,
// unlike the peak. The sum is kept in double because a long clip adds up hundreds of thousands of
// small squares. An empty clip gives 0 instead of dividing by zero.
float Rms(const std::vector<float>& samples) {
  double sum = 0;
  for (float s : samples)
    sum += static_cast<double>(s) * s;
  return samples.empty() ? 0
                         : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

TEST_F(SynthesizerTest, EveryClipTheGamePlaysIsMadeAudibleAndUnclipped) {
  const char* names[] = {"collect",      "spend",          "drop",    "sun",         "water",
                         "poop",         "shovel",         "weeding", "weed_remove", "bug_catch",
                         "crow",         "click",          "hover",   "open",        "close",
                         "ambience_day", "ambience_night", "music"};
  // The message calls front() on the lines, which is fine on an empty log because the streamed
  // part is evaluated only when the check fails.
  EXPECT_TRUE(log->Lines().empty()) << log->Lines().front();
  for (const char* name : names) {
    SCOPED_TRACE(name);
    // Ends the test before FindClip's result is dereferenced for a missing clip.
    ASSERT_TRUE(audio->HasClip(name));
    const auto clip = audio->FindClip(name);
    ASSERT_FALSE(clip->samples.empty());
    float peak = 0;
    for (float s : clip->samples)
      peak = std::max(peak, std::abs(s));
    EXPECT_LE(peak, 1.0f);
    // Peak and RMS are both given a floor: a clip with one click in silence could pass the first
    // and still be inaudible as a whole.
    EXPECT_GT(peak, 0.1f);
    EXPECT_GT(Rms(clip->samples), 0.005f);
    EXPECT_EQ(clip->sampleRate, Audio::kSampleRate);
  }
  // Fails if a made clip did not end up under a name of its own, or if Audio holds one that
  // LoadFile did not count.
  EXPECT_EQ(made, static_cast<int>(audio->ClipNames().size()));
}

TEST_F(SynthesizerTest, OneShotsAreShortAndLoopsAreLong) {
  EXPECT_LT(audio->FindClip("collect")->Duration(), 1.0f);
  EXPECT_LT(audio->FindClip("crow")->Duration(), 1.0f);
  // Loops are held to an exact length, while one-shots only have an upper limit.
  EXPECT_FLOAT_EQ(audio->FindClip("ambience_day")->Duration(), 16.0f);
  EXPECT_FLOAT_EQ(audio->FindClip("music")->Duration(), 24.0f);
}

// When a loop repeats, its first sample follows its last, so that jump is measured against the
// largest jump between neighbours inside the clip. If neighbours differ by up to 0.08, an end of
// 0.02 followed by a start of -0.03 passes with 0.05.
TEST_F(SynthesizerTest, LoopsJoinTheirEndToTheirStartWithoutAStep) {
  for (const char* name : {"ambience_day", "ambience_night", "music"}) {
    SCOPED_TRACE(name);
    const auto& s = audio->FindClip(name)->samples;
    float largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i)
      largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
  }
}

// The start is allowed to be louder than the end, 0.05 against 0.01.
TEST_F(SynthesizerTest, OneShotsStartAndEndNearSilence) {
  for (const char* name : {"collect", "drop", "crow", "click"}) {
    SCOPED_TRACE(name);
    const auto& s = audio->FindClip(name)->samples;
    EXPECT_LT(std::abs(s.back()), 0.01f);
    EXPECT_LT(std::abs(s.front()), 0.05f);
  }
}

// Equal temperament around A4 = 440: C4 lies nine semitones lower, 440 * 2^(-9/12) = 261.626.
// Sharps and flats are both read, a plain number is taken as the frequency itself, and a letter
// that is no note throws.
TEST(SynthesizerNotes, NamesBecomeFrequencies) {
  const std::pair<json, float> cases[] = {{"A4", 440.0f},    {"C4", 261.626f}, {"A#4", 466.164f},
                                          {"Bb3", 233.082f}, {"E6", 1318.51f}, {523.25f, 523.25f}};
  for (const auto& [note, hz] : cases) {
    EXPECT_NEAR(Synthesizer::NoteFrequency(note), hz, 0.01f) << note;
  }
  EXPECT_THROW(Synthesizer::NoteFrequency("H2"), std::invalid_argument);
}

TEST(SynthesizerRecipes, ABrokenRecipeIsSkippedAndTheRestAreMade) {
  Log log;
  Audio audio(log);
  // In these initializers a list of string-keyed pairs becomes an object, and the additional
  // braces around it make "layers" an array holding one such object.
  const json document = {
      {"clips",
       {{"good", {{"layers", {{{"type", "tone"}, {"freq", 440}, {"length", 0.1}}}}}},
        {"bad_wave",
         {{"layers", {{{"type", "tone"}, {"wave", "kazoo"}, {"freq", 440}, {"length", 0.1}}}}}},
        {"no_layers", json::object()}}}};
  // Only clips that were made are counted, so the unknown wave and the recipe without layers leave
  // 1.
  EXPECT_EQ(Synthesizer().RenderAll(document, audio, log), 1);
  EXPECT_TRUE(audio.HasClip("good"));
  EXPECT_TRUE(log.Contains("bad_wave"));
  EXPECT_TRUE(log.Contains("no_layers"));
}

// 0 Hz glides from 0 to 0, which is 0/0: such a clip would hand the mixer NaN.
TEST(SynthesizerRecipes, ANoteOfNoPitchIsReportedNotMadeIntoNaN) {
  Log log;
  Audio audio(log);
  const json document = {
      {"clips",
       {{"good", {{"layers", {{{"type", "tone"}, {"freq", 440}, {"length", 0.1}}}}}},
        {"still_sine", {{"layers", {{{"type", "tone"}, {"freq", 0}, {"length", 0.1}}}}}},
        {"still_saw",
         {{"layers", {{{"type", "tone"}, {"wave", "saw"}, {"freq", 0}, {"length", 0.1}}}}}}}}};
  // The count of 1 also proves that "still_saw" was not made, which has no HasClip check of its
  // own.
  EXPECT_EQ(Synthesizer().RenderAll(document, audio, log), 1);
  EXPECT_FALSE(audio.HasClip("still_sine"));
  EXPECT_TRUE(log.Contains("still_sine"));
  EXPECT_TRUE(log.Contains("still_saw"));
}

// The result is the same 0 that a file without usable recipes would give, so the log line is what
// tells the player's silence apart.
TEST(SynthesizerRecipes, AMissingFileMeansSilenceNotACrash) {
  Log log;
  Audio audio(log);
  EXPECT_EQ(Synthesizer().LoadFile("/nonexistent/sounds.json", audio, log), 0);
  EXPECT_TRUE(log.Contains("without sound"));
}

// Made on a worker while the game starts: the same clips, known by name at once; a broken
// recipe is reported once the batch is in; a clip added meanwhile is not overwritten.
TEST(SynthesizerRecipes, InTheBackgroundTheSameClipsAreMadeAndKnownAtOnce) {
  Log log;
  Audio audio(log);
  // The process id keeps test runs that go on at the same time out of each other's folder.
  const std::string folder =
      ::testing::TempDir() + "sunpatch-synth-background-" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/sounds.json";
  {
    // The inner block closes the stream, so the text is completely on disk before the worker opens
    // the file.
    std::ofstream file(path);
    file << json{{"clips",
                  {{"beep", {{"layers", {{{"type", "tone"}, {"freq", 440}, {"length", 0.2}}}}}},
                   {"boop", {{"layers", {{{"type", "tone"}, {"freq", 220}, {"length", 0.1}}}}}},
                   {"bad_wave",
                    {{"layers",
                      {{{"type", "tone"}, {"wave", "kazoo"}, {"freq", 440}, {"length", 0.1}}}}}}}}};
  }
  auto mine = std::make_shared<AudioClip>();
  mine->name = "boop";
  mine->samples.assign(10, 0.25f);
  // Counts the recipes handed to the worker, including the broken one, because nothing has to be
  // rendered yet. The foreground calls count finished clips instead.
  EXPECT_EQ(Synthesizer().LoadFileInBackground(path, audio, log), 3);
  // Added after the batch was started, so the worker may finish "boop" before or after this line.
  // The clip added by hand has to win either way.
  audio.AddClip(mine);
  EXPECT_TRUE(audio.HasClip("beep"));  // waits for the batch if it is not done yet
  EXPECT_FALSE(audio.HasPendingClips());
  const auto beep = audio.FindClip("beep");
  ASSERT_NE(beep, nullptr);
  const auto expected = Synthesizer().Render(
      "beep", {{"layers", {{{"type", "tone"}, {"freq", 440}, {"length", 0.2}}}}});
  // Compares the floats exactly: rendering on the worker must give the very same samples as
  // rendering here.
  EXPECT_EQ(beep->samples, expected->samples);
  // Compares pointers, so an equal copy would not do.
  EXPECT_EQ(audio.FindClip("boop"), mine);
  EXPECT_FALSE(audio.HasClip("bad_wave"));
  EXPECT_TRUE(log.Contains("bad_wave"));
  std::filesystem::remove_all(folder);
}

TEST(SynthesizerRecipes, FramesTakeInAFinishedBatchWithoutBeingAsked) {
  Log log;
  Audio audio(log);
  EXPECT_GT(Synthesizer().LoadFileInBackground(kRecipes, audio, log), 0);
  // Gives the worker at least ten seconds and then lets the check below fail, rather than hanging.
  // HasClip is left until after the loop because it waits for the batch itself and would hide
  // frames that never take it in.
  for (int i = 0; i < 10000 && audio.HasPendingClips(); ++i) {
    audio.EndFrame(1 / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FALSE(audio.HasPendingClips());
  EXPECT_TRUE(audio.HasClip("collect"));
}

}  // namespace
