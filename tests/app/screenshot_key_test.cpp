/*
 * Checks where screenshots go and what they are called, first through the path functions alone and
 * then through a windowed run with F12 pressed. Both tests choose the folder through environment
 * variables, which belong to the whole process, so a scoped helper sets them and restores them
 * when its block ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/screenshot_path.h"
#include "app/windowed_run.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Puts an environment variable back as it was when the test ends.
class ScopedEnv {
 public:
  // A null value unsets the variable for the scope. The name is kept as a pointer, so it must
  // outlive the object, as a literal does.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied because setenv may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    had_ = std::getenv(name) != nullptr;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (had_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::string old_;
  // Tells a variable that was unset from one that was set but empty.
  bool had_ = false;
};

TEST(ScreenshotPathTest, PicturesFolderOrTheHomesPicturesAndNoNameTakenTwice) {
  test_support::TempDir dir;
  {
    ScopedEnv pictures("XDG_PICTURES_DIR", dir.Path().c_str());
    EXPECT_EQ(app::ScreenshotPath::Folder(), dir.Path());
  }
  {
    ScopedEnv pictures("XDG_PICTURES_DIR", nullptr);
    ScopedEnv home("HOME", "/home/someone");
    EXPECT_EQ(app::ScreenshotPath::Folder(), fs::path("/home/someone/Pictures/sunpatch"));
  }
  const fs::path first = app::ScreenshotPath::Next(dir.Path(), "20261224-153012");
  EXPECT_EQ(first.filename(), "sunpatch-20261224-153012.png");
  // The temporary stream closes at the end of the statement, so the file exists when the next name
  // is chosen and the same stamp yields "-2".
  std::ofstream(first) << "x";
  EXPECT_EQ(app::ScreenshotPath::Next(dir.Path(), "20261224-153012").filename(),
            "sunpatch-20261224-153012-2.png");
}

TEST(ScreenshotKeyTest, F12WritesAPictureIntoThePicturesFolderAndSaysWhere) {
  test_support::TempDir dir;
  ScopedEnv pictures("XDG_PICTURES_DIR", (dir.Path() / "shots").c_str());
  ScopedEnv video("SDL_VIDEODRIVER", "dummy");
  ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
  engine::Engine engine;
  app::WindowOptions options;
  options.dataFolder = SUNPATCH_SOURCE_DIR "/data";
  options.audio = false;
  options.vsync = false;
  options.emojiFont = "none";
  options.frames = 3;
  app::LoadPlatformData(engine, options);
  engine.input().Queue(engine::InputEvent::Added(1, "Keyboard"));
  // Queued before the run, so the press is waiting when the three frames begin.
  engine.input().Queue(engine::InputEvent::Button(1, "F12", true));
  ASSERT_EQ(app::RunWindowed(engine, options), 0);
  ASSERT_TRUE(fs::is_directory(dir.Path() / "shots"));
  int shots = 0;
  for (const auto& entry : fs::directory_iterator(dir.Path() / "shots")) {
    EXPECT_EQ(entry.path().extension(), ".png");
    EXPECT_GT(fs::file_size(entry.path()), 100u);
    EXPECT_NE(engine.platform().notice.find(entry.path().string()), std::string::npos);
    ++shots;
  }
  EXPECT_EQ(shots, 1);
}

}  // namespace
