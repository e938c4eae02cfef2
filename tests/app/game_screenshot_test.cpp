// The picture of a short session, taken by the program itself under the dummy video driver,
// compared cell by cell with the picture of an untouched new game: what the player did must
// show exactly where it happened, and nowhere else.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/picture.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Picture;

// The view of a new game: the camera over the field's centre, 3.5 units of half-height, in the
// 1280 x 720 window of a headless shot.
constexpr float kPixelsPerUnit = 720.0f / (2 * 3.5f);
constexpr float kCell = 0.5f;

engine::Vec3 ToScreen(float x, float y) {
  return {640 + x * kPixelsPerUnit, 360 - y * kPixelsPerUnit, 0};
}

// Share of the pixels of the cell around world (x, y) that differ clearly between the shots.
float ChangedShare(const Picture& a, const Picture& b, float x, float y) {
  const engine::Vec3 centre = ToScreen(x, y);
  const int half = static_cast<int>(kCell * kPixelsPerUnit / 2);
  int changed = 0;
  int total = 0;
  for (int py = static_cast<int>(centre.y) - half; py < static_cast<int>(centre.y) + half; ++py) {
    for (int px = static_cast<int>(centre.x) - half; px < static_cast<int>(centre.x) + half; ++px) {
      ++total;
      changed += a.Pixel(px, py).Distance(b.Pixel(px, py)) > 0.25f;
    }
  }
  return static_cast<float>(changed) / static_cast<float>(total);
}

class GameScreenshotTest : public ::testing::Test {
 protected:
  fs::path Shoot(const std::string& name, const std::string& script) {
    const fs::path scriptFile = dir.Path() / (name + ".script");
    std::ofstream(scriptFile) << script;
    const fs::path shot = dir.Path() / (name + ".png");
    const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"") +
                                SUNPATCH_EXECUTABLE + "\" --script \"" + scriptFile.string() +
                                "\" --save-dir \"" + (dir.Path() / name).string() +
                                "\" --screenshot \"" + shot.string() + "\" >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return shot;
  }

  test_support::TempDir dir;
};

TEST_F(GameScreenshotTest, PlantedCellsAndTheToolShowWhereTheyAre) {
  // Both runs last the same number of frames, so the light of the day is the same in both.
  const fs::path untouched = Shoot("untouched", R"(new
tool Shovel
seed carrot
move 4 -2.5
frames 6
tool WateringCan
move 4 -2.5
wait 1
frames 5
)");
  const fs::path played = Shoot("played", R"(new
tool Shovel
seed carrot
click -0.75 -0.75
click -0.25 -0.75
click 0.25 -0.75
tool WateringCan
move -0.75 -0.75
wait 1
move 0.75 0.75
frames 5
)");
  Picture before(untouched.string());
  Picture after(played.string());
  ASSERT_TRUE(before.Loaded());
  ASSERT_TRUE(after.Loaded());
  ASSERT_EQ(after.Width(), 1280);
  ASSERT_EQ(after.Height(), 720);

  // A fresh seedling is small: a few dozen pixels of its cell.
  for (float x : {-0.75f, -0.25f, 0.25f}) {
    EXPECT_GT(ChangedShare(before, after, x, -0.75f), 0.01f) << "no plant drawn at x " << x;
  }
  EXPECT_GT(ChangedShare(before, after, 0.75f, 0.75f), 0.04f) << "no tool at the pointer";
  // A cell nothing happened to looks the same in both pictures.
  EXPECT_LT(ChangedShare(before, after, -0.75f, 0.75f), 0.002f);
  EXPECT_LT(ChangedShare(before, after, 2.25f, -1.75f), 0.002f);
  // The soil of the start area is brown, the grass outside it green.
  const auto soil = after.At(ToScreen(-0.75f, 0.75f), 3);
  const auto grass = after.At(ToScreen(2.25f, -1.75f), 3);
  EXPECT_GT(soil.r, soil.g);
  EXPECT_GT(grass.g, grass.r);
}

}  // namespace
