#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <random>
#include <string>

#include "app/support/session_driver.h"
#include "engine/input/input.h"
#include "engine/storage/atomic_file.h"
#include "game/persistence/save_file_codec.h"

namespace {

namespace fs = std::filesystem;
using app::SessionDriver;
using engine::InputEvent;
using engine::InputEventType;

// Two minutes of play at 60 frames a second.
constexpr int kFrames = 2 * 60 * 60;

// A restless player: random presses, clicks, drags, taps, keys, pad buttons and sticks, and the
// pad pulled out and plugged back, through the real scenes. Whatever happens, nothing breaks:
// the game stays in one of its scenes, its state can be read, and every file it saved loads.
class RestlessPlayerTest : public ::testing::TestWithParam<unsigned> {
 protected:
  RestlessPlayerTest()
      : saves(fs::temp_directory_path() / ("sunpatch-restless-" + std::to_string(::getpid()) + "-" +
                                           std::to_string(GetParam()))),
        driver(saves,
               *engine::DateTime::FromCivil(2026, 6, 1, 9, 0, 0, 0, engine::DateTime::Kind::Local)),
        random(GetParam()) {}

  float Uniform(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  }
  template <size_t N>
  const char* Pick(const std::array<const char*, N>& names) {
    return names[std::uniform_int_distribution<size_t>(0, N - 1)(random)];
  }
  engine::Vec2 AnyPoint() { return {Uniform(0, 1280), Uniform(0, 720)}; }

  // One thing a player might do, queued for the next frame.
  void Fidget() {
    static constexpr std::array<const char*, 17> kKeys = {"Escape", "X", "1",     "2",     "3", "4",
                                                          "5",      "9", "Enter", "Space", "Q", "E",
                                                          "W",      "A", "S",     "D",     "F3"};
    static constexpr std::array<const char*, 10> kPadButtons = {
        "South",        "East",          "West",   "North",    "Start",
        "LeftShoulder", "RightShoulder", "DPadUp", "DPadDown", "DPadRight"};
    static constexpr std::array<const char*, 4> kSticks = {"LeftStickX", "LeftStickY",
                                                           "RightStickX", "RightStickY"};
    auto& input = driver.engine().input();
    const int kind = std::uniform_int_distribution<int>(0, 9)(random);
    switch (kind) {
      case 0:
      case 1:
        input.Queue(InputEvent::Pointer(SessionDriver::kMouse, AnyPoint()));
        break;
      case 2:
        input.Queue(InputEvent::Button(SessionDriver::kMouse, "Left", Uniform(0, 1) < 0.5f));
        break;
      case 3:
        input.Queue(InputEvent::Wheel(SessionDriver::kMouse, {0, Uniform(-2, 2)}));
        break;
      case 4:
        input.Queue(InputEvent::Button(SessionDriver::kKeyboard, Pick(kKeys), true));
        input.Queue(InputEvent::Button(SessionDriver::kKeyboard, Pick(kKeys), false));
        break;
      case 5:
        input.Queue(
            InputEvent::Button(SessionDriver::kPad, Pick(kPadButtons), Uniform(0, 1) < 0.5f));
        break;
      case 6:
        input.Queue(InputEvent::Axis(SessionDriver::kPad, Pick(kSticks), Uniform(-1, 1)));
        break;
      case 7: {
        const auto phase =
            Uniform(0, 1) < 0.5f ? InputEventType::TouchDown : InputEventType::TouchUp;
        input.Queue(InputEvent::Touch(SessionDriver::kTouch, phase, 0, AnyPoint()));
        break;
      }
      case 8:
        // Pulled out, or plugged back in.
        if (padPlugged) {
          input.Queue(InputEvent::Removed(SessionDriver::kPad));
        } else {
          input.Queue(InputEvent::Added(SessionDriver::kPad, "Gamepad"));
        }
        padPlugged = !padPlugged;
        break;
      default:
        input.Queue(InputEvent::Button(SessionDriver::kMouse, "Left", false));
        break;
    }
  }

  // Every save file of the folder, read as the game reads it.
  void ExpectSavesLoad() {
    for (const auto& entry : fs::recursive_directory_iterator(saves)) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file() || entry.path().extension() != ".dat") continue;
      std::string error;
      const auto bytes = engine::AtomicFile::Read(entry.path(), error);
      ASSERT_TRUE(bytes) << entry.path() << ": " << error;
      std::string problem;
      if (name.starts_with("saves")) {
        problem = game::SaveFileCodec::ReadSaveInfoData(*bytes).error;
      } else if (name.starts_with("statistics")) {
        problem = game::SaveFileCodec::ReadStatisticsData(*bytes).error;
      } else if (name.starts_with("save")) {
        problem = game::SaveFileCodec::ReadSaveData(*bytes).error;
      }
      EXPECT_EQ(problem, "") << entry.path();
      ++filesChecked;
    }
  }

  fs::path saves;
  SessionDriver driver;
  std::mt19937 random;
  bool padPlugged = true;
  int filesChecked = 0;
};

TEST_P(RestlessPlayerTest, NothingBreaks) {
  driver.Start();
  int framesInGame = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    if (Uniform(0, 1) < 0.3f) Fidget();
    driver.Frames();
    const bool known =
        driver.InScene("MainMenu") || driver.InScene("LoadingScene") || driver.InScene("Game");
    ASSERT_TRUE(known) << "frame " << frame << ": " << driver.engine().SceneName();
    if (driver.InScene("Game")) ++framesInGame;
  }
  // The first start goes into the game; the player spent a good part of the run there.
  EXPECT_GT(framesInGame, 0);
  if (driver.InScene("Game")) {
    EXPECT_TRUE(driver.State().contains("money"));
  }
  ExpectSavesLoad();
}

INSTANTIATE_TEST_SUITE_P(Seeds, RestlessPlayerTest, ::testing::Values(1u, 2u, 3u, 4u, 5u));

}  // namespace
