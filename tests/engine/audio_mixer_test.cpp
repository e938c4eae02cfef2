/*
 * Plays clips of constant value through the engine's mixer and reads volume, pan, looping and
 * timing straight from the mixed samples. With a device attached, as the fixture sets it, sounds
 * advance when Mix is called; tests that detach it advance them by running frames. Mix writes left
 * and right in turn, so frame n sits at 2n and 2n + 1. Clips are added before a source asks for
 * them by name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"

namespace {

using namespace engine;

// A constant signal makes each output sample show the gain directly, whatever the position in the
// clip.
std::shared_ptr<AudioClip> Constant(const std::string& name, float value, size_t length) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->samples.assign(length, value);
  return clip;
}

float Peak(const std::vector<float>& buffer) {
  float peak = 0;
  for (float s : buffer)
    peak = std::max(peak, std::abs(s));
  return peak;
}

class MixerTest : public ::testing::Test {
 protected:
  MixerTest() {
    audio().AddClip(Constant("tone", 0.5f, 100));
    // Keeps time in the hands of Mix, so a test decides to the sample how far a sound has come.
    audio().SetDeviceAttached(true);
  }
  Audio& audio() { return engine.audio(); }

  AudioSource& Source(VolumeKind kind = VolumeKind::Sound, const std::string& clip = "tone") {
    auto& source = engine.scene().CreateObject("Source").AddComponent<AudioSource>();
    source.kind = kind;
    source.SetClip(clip);
    return source;
  }

  std::vector<float> Mix(size_t frames) {
    std::vector<float> buffer(frames * 2, 7.0f);  // garbage that Mix must overwrite
    audio().Mix(buffer.data(), frames);
    return buffer;
  }

  Engine engine;
};

TEST_F(MixerTest, APlayingClipSoundsUntilItEnds) {
  AudioSource& source = Source();
  EXPECT_EQ(Peak(Mix(10)), 0.0f);  // not started yet
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  // Takes samples 0 to 59 of the 100, which leaves 40 for the next block.
  const std::vector<float> first = Mix(60);
  EXPECT_FLOAT_EQ(first[0], 0.5f);
  EXPECT_FLOAT_EQ(first[1], 0.5f);
  EXPECT_TRUE(source.IsPlaying());
  const std::vector<float> rest = Mix(60);
  EXPECT_FLOAT_EQ(rest[2 * 39], 0.5f);  // sample 99, the last
  EXPECT_FLOAT_EQ(rest[2 * 40], 0.0f);  // and then silence
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(MixerTest, AMutedKindIsSilentWhileOthersPlayOn) {
  AudioSource& sound = Source(VolumeKind::Sound);
  AudioSource& ui = Source(VolumeKind::UI);
  // Set before Play, so the sound starts out silent and has no glide from a louder level.
  audio().SetKindVolume(VolumeKind::Sound, 0);
  sound.Play();
  EXPECT_EQ(Peak(Mix(50)), 0.0f);
  EXPECT_TRUE(sound.IsPlaying());  // silent, not stopped: unmuting brings it back
  ui.Play();
  EXPECT_NEAR(Peak(Mix(20)), 0.5f, 1e-6);
  // The UI tone has played 20 of its 100 samples and the next two blocks bring it to 60, so the
  // silence comes from the volume and not from the clip ending.
  audio().SetMasterVolume(0);
  Mix(20);  // glides down
  EXPECT_EQ(Peak(Mix(20)), 0.0f);
}

TEST_F(MixerTest, VolumesMultiplyAndChangesGlideWithoutAJump) {
  AudioSource& source = Source(VolumeKind::Music);
  source.volume = 0.5f;
  audio().SetKindVolume(VolumeKind::Music, 0.5f);
  source.loop = true;
  source.Play();
  // Clip, source and kind multiply: 0.5 * 0.5 * 0.5 = 0.125, with the master volume left as it
  // was.
  EXPECT_FLOAT_EQ(Mix(10)[0], 0.125f);
  source.volume = 1;
  const std::vector<float> glide = Mix(10);
  EXPECT_FLOAT_EQ(glide[0], 0.125f);  // starts where the last block ended
  // Index 18 is the left side of frame 9, the last of the block: the gain has risen but is still
  // short of 0.25, which the next block starts with.
  EXPECT_GT(glide[18], glide[0]);
  EXPECT_LT(glide[18], 0.25f);
  EXPECT_FLOAT_EQ(Mix(10)[0], 0.25f);
}

TEST_F(MixerTest, ALoopWrapsAroundAndKeepsPlaying) {
  AudioSource& source = Source();
  source.loop = true;
  source.Play();
  const std::vector<float> buffer = Mix(250);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_FLOAT_EQ(buffer[2 * 249], 0.5f);
  // 250 frames go twice round the 100 samples and 50 into the third pass; at 44100 samples a
  // second that is 50 / 44100 seconds.
  EXPECT_NEAR(source.Time(), 50.0f / 44100, 1e-7);
  source.Stop();
  EXPECT_EQ(Peak(Mix(10)), 0.0f);
}

TEST_F(MixerTest, LoudMixesAreBentUnderOneNotClipped) {
  audio().AddClip(Constant("loud", 0.9f, 100));
  // Four voices of 0.9 add up to 3.6, far over full scale.
  for (int i = 0; i < 4; ++i)
    Source(VolumeKind::Sound, "loud").Play();
  const std::vector<float> buffer = Mix(50);
  EXPECT_LE(Peak(buffer), 1.0f);
  // The lower bound makes sure the mix stays loud and is not simply turned down.
  EXPECT_GT(Peak(buffer), 0.9f);
}

TEST_F(MixerTest, PanMovesTheSoundBetweenTheSpeakers) {
  AudioSource& source = Source();
  // -1 is fully left: the left sample keeps its level and the right one falls to zero.
  source.pan = -1;
  source.Play();
  const std::vector<float> buffer = Mix(10);
  EXPECT_GT(buffer[0], 0.4f);
  EXPECT_NEAR(buffer[1], 0.0f, 1e-6);
}

TEST_F(MixerTest, DisablingOrDestroyingASourceSilencesIt) {
  AudioSource& source = Source();
  source.loop = true;
  source.Play();
  source.gameObject().SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(Peak(Mix(10)), 0.0f);
  source.Play();  // asked while inactive: nothing
  EXPECT_FALSE(source.IsPlaying());
  source.gameObject().SetActive(true);
  source.Play();
  source.gameObject().Destroy();
  // A step of no length lets the destruction take effect without moving time on.
  engine.Step(0.0f);
  EXPECT_EQ(audio().PlayingCount(), 0u);
  EXPECT_EQ(Peak(Mix(10)), 0.0f);
}

TEST_F(MixerTest, WithoutADeviceFramesMoveSoundsAlongInRealTime) {
  audio().SetDeviceAttached(false);
  audio().AddClip(Constant("half_second", 0.3f, 22050));
  AudioSource& source = Source(VolumeKind::Sound, "half_second");
  source.Play();
  engine.time().timeScale = 0;  // the pause does not hold sounds
  // The clip lasts 22050 / 44100 = 0.5 seconds. 29 frames make about 0.483 seconds, so it still
  // sounds; two more make about 0.517 and end it.
  engine.RunFrames(29, 1 / 60.0f);
  EXPECT_TRUE(source.IsPlaying());
  engine.RunFrames(2, 1 / 60.0f);
  EXPECT_FALSE(source.IsPlaying());
}

// Frames visit only the playing sources; one that ends, is stopped, started twice or removed
// in the middle of the list must not stall or double the others.
TEST_F(MixerTest, AmongManySilentSourcesThePlayingOnesKeepTheirOwnTime) {
  audio().SetDeviceAttached(false);
  audio().AddClip(Constant("second", 0.3f, 44100));
  std::vector<AudioSource*> quiet;
  for (int i = 0; i < 50; ++i)
    quiet.push_back(&Source(VolumeKind::Sound, "second"));
  AudioSource& a = Source(VolumeKind::Sound, "second");
  AudioSource& b = Source(VolumeKind::Sound, "second");
  AudioSource& c = Source(VolumeKind::Sound, "second");
  AudioSource& shortOne = Source();  // 100 samples: ends within the first frame
  for (AudioSource* s : {&a, &b, &c, &shortOne})
    s->Play();
  c.Play();  // again: from the start, still once in the list
  // Six frames of 0.05 seconds make 0.3. Had the second Play put c in the list twice, it would
  // have advanced twice as far.
  engine.RunFrames(6, 0.05f);
  EXPECT_FALSE(shortOne.IsPlaying());
  EXPECT_NEAR(c.Time(), 0.3f, 1e-3f);
  // a leaves by destruction and b by Stop, while c must go on from 0.3 to 0.5 over the next four
  // frames.
  a.gameObject().Destroy();
  b.Stop();
  engine.RunFrames(4, 0.05f);
  EXPECT_NEAR(c.Time(), 0.5f, 1e-3f);
  // Stop also puts the position back to the start, so b begins again from 0 below.
  EXPECT_EQ(b.Time(), 0.0f);
  b.Play();
  engine.RunFrames(2, 0.05f);
  EXPECT_NEAR(b.Time(), 0.1f, 1e-3f);
  EXPECT_NEAR(c.Time(), 0.6f, 1e-3f);
  EXPECT_EQ(audio().PlayingCount(), 2u);
  for (const AudioSource* s : quiet)
    EXPECT_EQ(s->Time(), 0.0f);
  // Another 0.5 seconds take c from 0.6 past its one second end, while b gets only to 0.6.
  engine.RunFrames(10, 0.05f);
  EXPECT_FALSE(c.IsPlaying());
  EXPECT_TRUE(b.IsPlaying());
  EXPECT_EQ(audio().PlayingCount(), 1u);
}

TEST_F(MixerTest, WithADeviceOnlyMixingMovesSoundsAlong) {
  AudioSource& source = Source();
  source.Play();
  // Ten seconds of frames would end the 100 sample clip many times over if frames moved it.
  engine.RunFrames(10, 1.0f);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0.0f);
}

TEST_F(MixerTest, AnUnknownClipIsReportedOnce) {
  AudioSource& source = Source(VolumeKind::Sound, "no_such_sound");
  EXPECT_EQ(source.clip, nullptr);
  // Asks for the same missing name again, and Play follows without a clip; neither may add a
  // second line to the log.
  source.SetClip("no_such_sound");
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  const auto& lines = engine.log().Lines();
  EXPECT_EQ(std::count_if(
                lines.begin(), lines.end(),
                [](const std::string& l) { return l.find("no_such_sound") != std::string::npos; }),
            1);
}

}  // namespace
