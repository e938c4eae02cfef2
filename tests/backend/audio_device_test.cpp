/*
 * Runs the engine headless with SDL's sound sent to a file, then checks either the samples in that
 * file or the state the engine's audio ended in. The fixture's constructor picks the drivers
 * through environment variables and loads the clips; a test then places an object that plays one
 * clip, changes volume or driver if it needs to, and calls RunHeadlessShot. Such changes come
 * before the run, and results are read after it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/windowed_run.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synthesizer.h"
#include "engine/engine.h"

namespace {

using namespace engine;

// Plays its clip on its first frame, as a pickup does when it is collected.
class PlayOnStart : public Behaviour {
 public:
  // Read straight after Play(), so it tells whether the source counted as playing then, not
  // whether it still is after the run.
  bool played = false;

 protected:
  void Start() override {
    AudioSource* source = gameObject().GetComponent<AudioSource>();
    source->Play();
    played = source->IsPlaying();
  }
};

// SDL's disk driver writes whatever reaches the device into a file: the captured stream.
class AudioDeviceTest : public ::testing::Test {
 protected:
  AudioDeviceTest() {
    capture = std::filesystem::temp_directory_path() /
              ("sunpatch_audio_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".raw");
    // A file left by an earlier process with the same id could otherwise pass for this run's sound
    // if the device never opened.
    std::filesystem::remove(capture);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
    // One millisecond between buffers, so the file fills faster than the sound would play.
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    options.dataFolder = std::string(SUNPATCH_SOURCE_DIR) + "/data";
    // Has to outlast the clip: one test wants the whole clip in the capture, another wants nothing
    // playing at the end.
    options.frames = 45;
    options.screenshot = (std::filesystem::temp_directory_path() /
                          ("sunpatch_audio_" + std::to_string(::getpid()) + ".png"))
                             .string();
    Synthesizer().LoadFile(options.dataFolder + "/audio/sounds.json", engine.audio(), engine.log());
  }
  ~AudioDeviceTest() override {
    std::filesystem::remove(capture);
    std::filesystem::remove(options.screenshot);
  }

  void PlaceCollectSound() {
    GameObject& pickup = engine.scene().CreateObject("Item");
    auto& source = pickup.AddComponent<AudioSource>();
    ASSERT_TRUE(source.SetClip("collect"));
    player = &pickup.AddComponent<PlayOnStart>();
  }

  // The capture has no header: it is read as raw 32-bit floats in the machine's byte order. A
  // missing file gives an empty vector, and a tail shorter than one float is dropped.
  std::vector<float> Captured() {
    std::ifstream file(capture, std::ios::binary);
    std::vector<float> samples;
    float value;
    while (file.read(reinterpret_cast<char*>(&value), sizeof value))
      samples.push_back(value);
    return samples;
  }

  std::filesystem::path capture;
  Engine engine;
  PlayOnStart* player = nullptr;
  app::WindowOptions options;
};

TEST_F(AudioDeviceTest, ACollectedPickupIsHeardOnTheDevice) {
  PlaceCollectSound();
  ASSERT_EQ(app::RunHeadlessShot(engine, options), 0);
  const std::vector<float> samples = Captured();
  // At least the clip's length of stereo sound reached the device.
  const size_t clipSamples = engine.audio().FindClip("collect")->samples.size();
  ASSERT_GE(samples.size(), clipSamples * 2);
  float peak = 0;
  double energy = 0;
  for (float s : samples) {
    peak = std::max(peak, std::abs(s));
    energy += static_cast<double>(s) * s;
  }
  // A single click could reach the peak, so the mean square over the whole capture is checked too;
  // 1e-4 stands for an RMS level of 0.01.
  EXPECT_GT(peak, 0.3f);
  EXPECT_LE(peak, 1.0f);
  EXPECT_GT(energy / static_cast<double>(samples.size()), 1e-4);
}

TEST_F(AudioDeviceTest, AMutedSoundVolumeReachesTheDeviceAsSilence) {
  PlaceCollectSound();
  engine.audio().SetKindVolume(VolumeKind::Sound, 0);
  ASSERT_EQ(app::RunHeadlessShot(engine, options), 0);
  const std::vector<float> samples = Captured();
  ASSERT_FALSE(samples.empty());  // the device ran, and heard nothing
  for (float s : samples)
    ASSERT_EQ(s, 0.0f);
}

TEST_F(AudioDeviceTest, WithoutASoundDeviceTheGamePlaysOnInSilence) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  PlaceCollectSound();
  ASSERT_EQ(app::RunHeadlessShot(engine, options), 0);
  const auto& lines = engine.log().Lines();
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(),
                    [](const std::string& l) { return l.find("in silence") != std::string::npos; }),
      1);
  // Sounds still take their time, so "is it playing" means the same as with speakers.
  EXPECT_FALSE(engine.audio().DeviceAttached());
  EXPECT_TRUE(player->played);
  EXPECT_EQ(engine.audio().PlayingCount(), 0u);  // 45 frames outlast the clip
}

}  // namespace
