#include "app/windowed_run.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/frame_pacer.h"
#include "app/screenshot_path.h"
#include "backend/sdl/sdl_platform.h"
#include "engine/audio/synthesizer.h"
#include "engine/engine.h"
#include "engine/input/input.h"

namespace app {

namespace {

constexpr float kShotFrameSeconds = 1.0f / 60.0f;
// A stall (a dragged window, a breakpoint) is not worth a burst of catch-up.
constexpr float kLongestFrame = 0.1f;
// A script that never says it is done still ends (an hour of game time).
constexpr long kLongestScript = 60L * 60 * 60;

backend::PlatformOptions Platform(const WindowOptions& options) {
  backend::PlatformOptions platform;
  platform.width = options.width;
  platform.height = options.height;
  platform.vsync = options.vsync;
  platform.audio = options.audio;
  platform.configFolder = options.configFolder;
  platform.emojiFont = options.emojiFont;
  platform.spriteMap =
      (std::filesystem::path(options.dataFolder) / "art" / "sprites.json").string();
  return platform;
}

std::string BindingsFile(const WindowOptions& options) {
  return (std::filesystem::path(options.configFolder) / "input_bindings.json").string();
}

// F12: the picture of this frame into the pictures folder, and the player told where.
void SaveScreenshot(engine::Engine& engine, backend::SdlPlatform& platform) {
  const std::filesystem::path folder = ScreenshotPath::Folder();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::string text = engine.clock().Now().ToText();
  // "2024-01-02T03:04:05..." -> "20240102-030405"
  std::string stamp;
  for (char c : text.substr(0, 19)) {
    if (c == 'T') stamp += '-';
    else if (c >= '0' && c <= '9') stamp += c;
  }
  const std::filesystem::path path = ScreenshotPath::Next(folder, stamp);
  if (!error && platform.SaveScreenshot(path.string())) {
    engine.platform().notice = "Screenshot: " + path.string();
    engine.log().Info("Screenshot saved to " + path.string());
    std::printf("Screenshot saved to %s\n", path.string().c_str());
  } else {
    engine.platform().notice = "Screenshot failed: " + folder.string();
    engine.log().Warning("Could not write a screenshot into " + folder.string());
  }
}

}  // namespace

std::string DefaultConfigFolder() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    return (std::filesystem::path(xdg) / "sunpatch").string();
  }
  const char* home = std::getenv("HOME");
  return (std::filesystem::path(home ? home : ".") / ".config" / "sunpatch").string();
}

void LoadPlatformData(engine::Engine& engine, const WindowOptions& options) {
  const std::filesystem::path data(options.dataFolder);
  engine::Synthesizer().LoadFileInBackground((data / "audio" / "sounds.json").string(),
                                             engine.audio(), engine.log());
  engine::ActionMap& actions = engine.input().actions();
  if (actions.LoadFile((data / "input" / "actions.json").string()) &&
      !options.configFolder.empty()) {
    actions.LoadOverrides(BindingsFile(options));
  }
}

int RunWindowed(engine::Engine& engine, const WindowOptions& options) {
  backend::SdlPlatform platform(engine, Platform(options));
  if (!platform.Open()) return 1;
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  FramePacer pacer(platform.RefreshRate(), options.vsync && platform.VsyncReported());
  long frame = 0;
  while (platform.PumpEvents()) {
    const Uint64 now = SDL_GetPerformanceCounter();
    const float seconds =
        std::min(static_cast<float>(now - last) / static_cast<float>(frequency), kLongestFrame);
    last = now;
    engine.Step(seconds);
    const engine::InputAction* shotKey = engine.input().actions().Find("Screenshot");
    const bool shoot = shotKey && shotKey->WasPressedThisFrame();
    // Menus hide the system pointer on a gamepad or by touch.
    SDL_ShowCursor(engine.platform().systemCursorVisible ? SDL_ENABLE : SDL_DISABLE);
    // A scene switched in this frame is shown from its first frame on; the window keeps the
    // last picture of the one before (the loading screen) until then.
    const bool show = !engine.SceneAwaitingFirstFrame();
    if (show || shoot) platform.Draw();
    if (shoot) SaveScreenshot(engine, platform);
    platform.PumpAudio(seconds);
    if (show) platform.Present();
    if (engine.platform().quitRequested) break;
    if (options.frames > 0 && ++frame >= options.frames) break;
    std::this_thread::sleep_until(pacer.FrameDone(FramePacer::Clock::now(), platform.Resting()));
  }
  return 0;
}

int RunHeadlessShot(engine::Engine& engine, const WindowOptions& options) {
  // The environment still wins: SDL_AUDIODRIVER=disk captures the sound of a shot.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_DEFAULT);
  WindowOptions shot = options;
  shot.vsync = false;
  shot.configFolder.clear();  // a shot neither reads nor changes the player's window
  backend::SdlPlatform platform(engine, Platform(shot));
  if (!platform.Open()) return 1;
  const long frames =
      options.beforeFrame && options.frames <= 0 ? kLongestScript : std::max(1L, options.frames);
  // Whether the picture holds what the window would show now.
  bool pictureReady = false;
  for (long i = 0; i < frames; ++i) {
    if (options.beforeFrame && !options.beforeFrame(engine, i)) break;
    platform.PumpEvents();
    engine.Step(kShotFrameSeconds);
    platform.PumpAudio(kShotFrameSeconds);
    // As in the window: a scene switched in the last frame is not shown yet, so the picture is
    // the frame before's.
    if (i >= frames - 2 && !engine.SceneAwaitingFirstFrame()) {
      platform.Draw();
      pictureReady = true;
    }
  }
  if (!pictureReady) platform.Draw();
  const bool written = options.screenshot.empty() || platform.SaveScreenshot(options.screenshot);
  platform.Present();
  platform.DrainAudio(2.0f);
  return written ? 0 : 1;
}

}  // namespace app
