// The sound of collecting a pickup, heard where the player hears it: SDL's disk audio driver
// writes whatever reaches the device into a file, the captured stream.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/windowed_run.h"
#include "engine/audio/synthesizer.h"
#include "game/core/money_component.h"
#include "game/items/items_controller.h"
#include "game/presentation/audio/sound_component.h"
#include "game/presentation/audio/volume_controller.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

using game::VolumeType;

class CollectSoundDeviceTest : public testing_support::GameSceneFixture {
 protected:
  void SetUp() override {
    capture = std::filesystem::temp_directory_path() /
              ("sunpatch_collect_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".raw");
    std::filesystem::remove(capture);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    options.dataFolder = SUNPATCH_SOURCE_DIR "/data";
    options.frames = 150;
    options.screenshot = capture.string() + ".png";
    engine::Synthesizer().LoadFile(options.dataFolder + "/audio/sounds.json", engine.audio(),
                                   engine.log());
    GameSceneFixture::SetUp();
    // Only the sounds of things: no music, no ambience in the stream.
    Volumes().UpdateVolume(VolumeType::Music, 0);
    Volumes().UpdateVolume(VolumeType::Ambience, 0);
  }
  void TearDown() override {
    std::filesystem::remove(capture);
    std::filesystem::remove(options.screenshot);
  }
  game::VolumeController& Volumes() { return Controller<game::VolumeController>(); }
  uint64_t Money() { return Component<game::MoneyComponent>("GameComponents").GetMoney(); }

  // A carrot lying on the field from the first frame; after its pick-up second the pointer
  // touches it.
  void PlayTheSession() {
    options.beforeFrame = [this](engine::Engine&, long frame) {
      if (frame == 0) Controller<game::ItemsController>().SpawnPrefab("carrot", {0.5f, 0.5f}, true);
      if (frame == 80) MoveTo({0.5f, 0.5f});
      return true;
    };
    ASSERT_EQ(app::RunHeadlessShot(engine, options), 0);
  }
  std::vector<float> Captured() {
    std::ifstream file(capture, std::ios::binary);
    std::vector<float> samples;
    float value;
    while (file.read(reinterpret_cast<char*>(&value), sizeof value))
      samples.push_back(value);
    return samples;
  }

  std::filesystem::path capture;
  app::WindowOptions options;
};

TEST_F(CollectSoundDeviceTest, CollectingAPickupIsHeard) {
  const uint64_t before = Money();
  PlayTheSession();
  EXPECT_GT(Money(), before);
  EXPECT_EQ(Component<game::SoundComponent>("GameComponents").LastClip(), "collect");
  float peak = 0;
  double energy = 0;
  const std::vector<float> samples = Captured();
  for (float s : samples) {
    peak = std::max(peak, std::abs(s));
    energy += static_cast<double>(s) * s;
  }
  ASSERT_FALSE(samples.empty());
  EXPECT_GT(peak, 0.05f);
  EXPECT_GT(energy, 0.0);
}

TEST_F(CollectSoundDeviceTest, AMutedSoundVolumeIsSilence) {
  Volumes().UpdateVolume(VolumeType::Sound, 0);
  const uint64_t before = Money();
  PlayTheSession();
  EXPECT_GT(Money(), before);  // collected all the same
  const std::vector<float> samples = Captured();
  ASSERT_FALSE(samples.empty());  // the device ran, and heard nothing
  for (float s : samples)
    ASSERT_EQ(s, 0.0f);
}

}  // namespace
