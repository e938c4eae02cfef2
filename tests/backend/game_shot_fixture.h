#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game_start.h"
#include "app/windowed_run.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "game/content/content_loader.h"
#include "game/persistence/save_load_controller.h"

namespace testing_scene {

// The real game from the shipped data, drawn as the window draws it under SDL's dummy drivers,
// into build/screenshots/NAME.png: the pictures of docs/screenshots/. A test arranges the field
// in `options.beforeFrame` and shoots with Shoot().
class GameShotFixture : public ::testing::Test {
 protected:
  GameShotFixture() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    saves_ = std::filesystem::temp_directory_path() /
             ("sunpatch-game-shot-" + std::to_string(::getpid()));
    std::filesystem::remove_all(saves_);
  }
  ~GameShotFixture() override {
    game::SaveLoadController::instance = nullptr;
    std::filesystem::remove_all(saves_);
  }

  // Starts a new game (the very first start goes straight into one) with a keyboard and a mouse.
  void SetUp() override {
    const std::filesystem::path data = std::filesystem::path(SUNPATCH_SOURCE_DIR) / "data";
    auto content = game::ContentLoader::Load(data).content;
    ASSERT_NE(content, nullptr);
    std::string error;
    ASSERT_TRUE(app::GameStart::RegisterScenes(engine, content, data, error)) << error;
    app::GameStart::MakeSaveController(engine, saves_);
    options.dataFolder = data.string();
    options.audio = false;
    options.configFolder = (saves_ / "config").string();
    app::LoadPlatformData(engine, options);
    engine.input().Queue(engine::InputEvent::Added(1, "Keyboard"));
    engine.input().Queue(engine::InputEvent::Added(2, "Mouse"));
    app::GameStart::EnterMainMenu(engine);
  }

  // Runs the game headless until `options.beforeFrame` says stop and writes the picture.
  int Shoot(const std::string& name) {
    const auto folder = std::filesystem::path(SUNPATCH_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    options.screenshot = (folder / (name + ".png")).string();
    return app::RunHeadlessShot(engine, options);
  }

  engine::Engine engine;
  app::WindowOptions options;

 private:
  std::filesystem::path saves_;
};

}  // namespace testing_scene
