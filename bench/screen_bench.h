#pragma once

// What the screen benchmarks share: the real game started as the executable starts it, over the
// dummy video driver (the software renderer), in a fresh save folder, with an SDL window of
// 1280 x 720 and no sound device.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_start.h"
#include "app/windowed_run.h"
#include "backend/sdl/sdl_platform.h"
#include "engine/engine.h"
#include "game/content/content_loader.h"
#include "game/persistence/save_load_controller.h"

namespace bench_support {

class ScreenBench {
 public:
  // `menu`: a slot table is on disk, so the game opens on the main menu and stays there;
  // otherwise the first start goes straight into a new game.
  explicit ScreenBench(bool menu) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    data_ = std::filesystem::path(SUNPATCH_SOURCE_DIR) / "data";
    saves_ = std::filesystem::temp_directory_path() /
             ("sunpatch-bench-screen-" + std::to_string(::getpid()));
    std::filesystem::remove_all(saves_);
    const auto content = game::ContentLoader::Load(data_);
    std::string error;
    if (!content || !app::GameStart::RegisterScenes(engine_, content.content, data_, error)) {
      error_ = "the content does not load";
      return;
    }
    auto& saves = app::GameStart::MakeSaveController(engine_, saves_);
    if (menu) saves.SaveSlotsInfo();
    app::WindowOptions window;
    window.dataFolder = data_.string();
    window.audio = false;
    app::LoadPlatformData(engine_, window);
    backend::PlatformOptions options;
    options.audio = false;
    options.vsync = false;
    options.spriteMap = (data_ / "art" / "sprites.json").string();
    platform_ = std::make_unique<backend::SdlPlatform>(engine_, options);
    if (!platform_->Open()) {
      error_ = "no display";
      return;
    }
    app::GameStart::EnterMainMenu(engine_);
  }
  ~ScreenBench() {
    platform_.reset();
    game::SaveLoadController::instance = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(saves_, ignored);
  }
  ScreenBench(const ScreenBench&) = delete;
  ScreenBench& operator=(const ScreenBench&) = delete;

  const std::string& Error() const { return error_; }
  engine::Engine& Engine() { return engine_; }
  backend::SdlPlatform& Platform() { return *platform_; }

  // One frame as the window runs it (at 1/60 s): events, logic, drawing, presenting. False
  // when the scene switched in this frame, which the window shows from its next frame on.
  bool Frame() {
    platform_->PumpEvents();
    engine_.Step(1 / 60.0f);
    if (engine_.SceneAwaitingFirstFrame()) return false;
    platform_->Draw();
    platform_->Present();
    return true;
  }

 private:
  engine::Engine engine_;
  std::filesystem::path data_;
  std::filesystem::path saves_;
  std::string error_;
  std::unique_ptr<backend::SdlPlatform> platform_;
};

}  // namespace bench_support
