/*
 * Opens the SDL window on dummy drivers and checks what passes between it and the engine: size,
 * focus, fullscreen keys and the remembered size in window.json. Changes wait in SDL's event queue
 * until PumpEvents hands them on, so the tests pump before they look. Opening a second platform on
 * the same config folder stands for starting the game again.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/windowed_run.h"
#include "backend/sdl/sdl_platform.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"

namespace {

class WindowTest : public ::testing::Test {
 protected:
  WindowTest() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    folder =
        std::filesystem::temp_directory_path() / ("sunpatch_window_" + std::to_string(::getpid()));
    // A window.json left by an earlier process with the same id would change the size the first
    // window opens with.
    std::filesystem::remove_all(folder);
    options.configFolder = folder.string();
    options.audio = false;
    options.emojiFont = "none";
    options.spriteMap = std::string(SUNPATCH_SOURCE_DIR) + "/data/art/sprites.json";
  }
  ~WindowTest() override { std::filesystem::remove_all(folder); }

  std::filesystem::path folder;
  backend::PlatformOptions options;
};

TEST_F(WindowTest, TheWindowRemembersItsSizeInTheConfigFolder) {
  {
    // This scope destroys the first platform and engine before the file is looked for and the
    // second window opens.
    engine::Engine engine;
    backend::SdlPlatform platform(engine, options);
    ASSERT_TRUE(platform.Open());
    EXPECT_EQ(engine.graphics().ScreenWidth(), 1280);
    SDL_SetWindowSize(platform.Window(), 900, 500);
    platform.PumpEvents();
    EXPECT_EQ(engine.graphics().ScreenWidth(), 900);
    EXPECT_EQ(engine.graphics().ScreenHeight(), 500);
  }
  ASSERT_TRUE(std::filesystem::exists(folder / "window.json"));
  // A new engine knows nothing of the resize, so 900 by 500 can reach it only through the config
  // folder.
  engine::Engine engine;
  backend::SdlPlatform platform(engine, options);
  ASSERT_TRUE(platform.Open());
  EXPECT_EQ(engine.graphics().ScreenWidth(), 900);
  EXPECT_EQ(engine.graphics().ScreenHeight(), 500);
}

// The window tells the game when it loses and regains the focus (pause on focus loss reads it).
TEST_F(WindowTest, FocusLeavingAndComingBackReachesTheGame) {
  engine::Engine engine;
  backend::SdlPlatform platform(engine, options);
  ASSERT_TRUE(platform.Open());
  const auto send = [&](Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.windowID = SDL_GetWindowID(platform.Window());
    // A failed ASSERT leaves just this lambda, not the test, so the expectations after the call
    // still run.
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    platform.PumpEvents();
  };
  send(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_FALSE(engine.platform().windowFocused);
  send(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_TRUE(engine.platform().windowFocused);
}

TEST_F(WindowTest, ADamagedSizeFileFallsBackToTheDefault) {
  // The fixture removed the folder; without making it again the stream would fail silently and the
  // test would only cover a missing file.
  std::filesystem::create_directories(folder);
  // The width is huge and the text breaks off before the height, so it is not valid JSON. The
  // temporary stream closes at the end of the statement, which puts the text on disk before Open.
  std::ofstream(folder / "window.json") << "{\"width\": 90000, \"height\": ";
  engine::Engine engine;
  backend::SdlPlatform platform(engine, options);
  ASSERT_TRUE(platform.Open());
  EXPECT_EQ(engine.graphics().ScreenWidth(), 1280);
  EXPECT_EQ(engine.graphics().ScreenHeight(), 720);
}

TEST_F(WindowTest, F11AndAltEnterToggleFullscreenAndReachNoAction) {
  engine::Engine engine;
  ASSERT_TRUE(engine.input().actions().LoadFile(std::string(SUNPATCH_SOURCE_DIR) +
                                                "/data/input/actions.json"));
  backend::SdlPlatform platform(engine, options);
  ASSERT_TRUE(platform.Open());
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_F11;
  SDL_PushEvent(&key);
  platform.PumpEvents();
  // SDL_WINDOW_FULLSCREEN_DESKTOP is made of more than one bit, so the test is for any of them
  // being set.
  EXPECT_NE(SDL_GetWindowFlags(platform.Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  // SDL_PushEvent copied the F11 event, so the same struct can be changed and sent again.
  key.key.keysym.scancode = SDL_SCANCODE_RETURN;
  key.key.keysym.mod = KMOD_LALT;
  SDL_PushEvent(&key);
  platform.PumpEvents();
  // Gives the actions a step to react before Submit is checked.
  engine.Step(1 / 60.0f);
  EXPECT_EQ(SDL_GetWindowFlags(platform.Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  EXPECT_FALSE(engine.input().actions().Find("Submit")->IsPressed());
}

TEST_F(WindowTest, TheWindowedLoopRunsRealFramesAndRemembersTheWindow) {
  engine::Engine engine;
  app::WindowOptions window;
  window.dataFolder = std::string(SUNPATCH_SOURCE_DIR) + "/data";
  window.configFolder = folder.string();
  window.emojiFont = "none";
  window.audio = false;
  window.vsync = false;
  // Ends the loop after three frames, since nobody closes the window here.
  window.frames = 3;
  EXPECT_EQ(app::RunWindowed(engine, window), 0);
  EXPECT_EQ(engine.time().frameCount, 3);
  EXPECT_GT(engine.time().unscaledTime, 0.0);  // real time went by, not a fixed step
  EXPECT_TRUE(std::filesystem::exists(folder / "window.json"));
}

}  // namespace
