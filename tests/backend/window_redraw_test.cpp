/*
 * Steps the game 150 times in a window that redraws incrementally, and on every 25th step compares
 * the shown pixels with those of a forced whole drawing of the same state. SetUp registers the
 * scenes, makes the save controller, opens the platform and then enters the menu; the test repeats
 * PumpEvents, Step, Draw and Present.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_start.h"
#include "app/windowed_run.h"
#include "backend/sdl/frame_recorder.h"
#include "backend/sdl/sdl_platform.h"
#include "engine/engine.h"
#include "game/content/content_loader.h"
#include "game/persistence/save_load_controller.h"

namespace {

// The real game in a window without a graphics card, where each frame is drawn again only
// where it changed: what the window shows must be what drawing the frame whole would show.
class WindowRedrawTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The process id keeps runs side by side apart, and clearing the folder first stops leftover
    // saves from deciding which scene opens.
    saves_ = std::filesystem::temp_directory_path() /
             ("sunpatch-window-redraw-" + std::to_string(::getpid()));
    std::filesystem::remove_all(saves_);
    const std::filesystem::path data = std::filesystem::path(SUNPATCH_SOURCE_DIR) / "data";
    auto content = game::ContentLoader::Load(data).content;
    ASSERT_NE(content, nullptr);
    std::string error;
    ASSERT_TRUE(app::GameStart::RegisterScenes(engine_, content, data, error)) << error;
    auto& saves = app::GameStart::MakeSaveController(engine_, saves_);
    // With a slot table the game opens on the menu; without, the first start plays at once.
    if (GetParam()) saves.SaveSlotsInfo();
    app::WindowOptions window;
    window.dataFolder = data.string();
    window.audio = false;
    app::LoadPlatformData(engine_, window);
    backend::PlatformOptions options;
    options.audio = false;
    options.vsync = false;
    options.spriteMap = (data / "art" / "sprites.json").string();
    platform_ = std::make_unique<backend::SdlPlatform>(engine_, options);
    ASSERT_TRUE(platform_->Open());
    app::GameStart::EnterMainMenu(engine_);
  }
  void TearDown() override {
    platform_.reset();
    // This static pointer outlives the fixture, so it is cleared before the next parameter's run
    // makes its own controller.
    game::SaveLoadController::instance = nullptr;
    std::filesystem::remove_all(saves_);
  }

  std::vector<uint32_t> Pixels() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(platform_->Renderer(), &w, &h);
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    SDL_RenderReadPixels(platform_->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                         w * 4);
    return pixels;
  }

  // Declared before the platform, which is built on it: members are destroyed in reverse order, so
  // the engine goes last.
  engine::Engine engine_;
  std::unique_ptr<backend::SdlPlatform> platform_;

 private:
  std::filesystem::path saves_;
};

TEST_P(WindowRedrawTest, EveryFrameShowsWhatAWholeDrawingWould) {
  // Without incremental drawing the test would compare one whole drawing with another and prove
  // nothing.
  ASSERT_TRUE(platform_->Recorder()->Incremental());
  int checked = 0;
  long redrawn = 0;
  long window = 0;
  for (int frame = 1; frame <= 150; ++frame) {
    platform_->PumpEvents();
    engine_.Step(1 / 60.0f);
    if (engine_.SceneAwaitingFirstFrame()) continue;
    platform_->Draw();
    platform_->Present();
    if (frame % 25 != 0) continue;
    // Read before the forced drawing below, so that it counts the incremental frame.
    redrawn += platform_->RedrawnPixels();
    const std::vector<uint32_t> shown = Pixels();
    window += static_cast<long>(shown.size());
    // No Step runs between the two drawings, so any difference comes from the drawing and not from
    // the game moving on.
    platform_->Recorder()->Invalidate();
    platform_->Draw();
    platform_->Present();
    const std::vector<uint32_t> whole = Pixels();
    ASSERT_EQ(shown.size(), whole.size());
    long differing = 0;
    for (size_t i = 0; i < shown.size(); ++i)
      differing += shown[i] != whole[i];
    EXPECT_EQ(differing, 0) << "frame " << frame;
    ++checked;
  }
  // Frames 25, 50 and so on up to 150 allow six checks; one may be skipped while a scene awaits
  // its first frame.
  EXPECT_GE(checked, 5);
  // The scene moves in places: the frames were not all drawn whole.
  EXPECT_LT(redrawn, window / 2);
}

INSTANTIATE_TEST_SUITE_P(MenuAndField, WindowRedrawTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Menu" : "Field"; });

}  // namespace
