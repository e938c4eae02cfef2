#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>

#include "app/game_start.h"
#include "app/windowed_run.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/ui/rect_transform.h"
#include "game/core/content_loader.h"
#include "game/interaction/cursor_controller.h"
#include "game/persistence/save_load_controller.h"

namespace {

namespace fs = std::filesystem;
using engine::InputEvent;
using engine::Vec2;

constexpr int kKeyboard = 1;
constexpr int kMouse = 2;

// The screens a player sees, shot from the real scenes as the window draws them, after a short
// scripted session: the menu, its slots and options, the game with its display, the phone on
// the shop, the in-game menu.
class ScreensTest : public ::testing::Test {
 protected:
  ScreensTest() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    data = fs::path(SUNPATCH_SOURCE_DIR) / "data";
    saves = fs::temp_directory_path() /
            ("sunpatch-screens-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(saves);
    options.dataFolder = data.string();
    options.audio = false;
    content = game::ContentLoader::Load(data).content;
  }
  ~ScreensTest() override {
    game::SaveLoadController::instance = nullptr;
    fs::remove_all(saves);
  }

  // A fresh run of the game; `script` gets each frame's number and may queue input.
  void Run(const std::string& name, long frames,
           std::function<void(engine::Engine&, long)> script) {
    engine::Engine engine;
    std::string error;
    ASSERT_TRUE(app::GameStart::RegisterScenes(engine, content, data, error)) << error;
    app::GameStart::MakeSaveController(engine, saves);
    app::LoadPlatformData(engine, options);
    engine.input().Queue(InputEvent::Added(kKeyboard, "Keyboard"));
    engine.input().Queue(InputEvent::Added(kMouse, "Mouse"));
    app::GameStart::EnterMainMenu(engine);
    options.frames = frames;
    const auto folder = fs::path(SUNPATCH_BINARY_DIR) / "screenshots";
    fs::create_directories(folder);
    options.screenshot = (folder / (name + ".png")).string();
    options.beforeFrame = [&](engine::Engine& e, long frame) {
      script(e, frame);
      return true;
    };
    ASSERT_EQ(app::RunHeadlessShot(engine, options), 0);
    game::SaveLoadController::instance = nullptr;
  }
  // A game saved in the first slot, so that the menu opens (the very first start goes straight
  // in): two rows of carrots swept in with the shovel.
  void SaveASlot() {
    Run("setup", 400, [](engine::Engine& e, long frame) {
      const auto sweep = [&](long from, float y, std::initializer_list<float> xs) {
        long at = from;
        for (float x : xs) {
          if (frame == at) e.input().Queue(InputEvent::Pointer(kMouse, {x, y}));
          if (frame == from + 1) e.input().Queue(InputEvent::Button(kMouse, "Left", true));
          at += 2;
        }
        if (frame == at) e.input().Queue(InputEvent::Button(kMouse, "Left", false));
      };
      // The start area's cells, in window pixels at the start view.
      sweep(10, 444, {556, 612, 668, 724});
      sweep(30, 388, {556, 612, 668});
      if (frame == 390) game::SaveLoadController::instance->Save();
    });
  }
  static Vec2 CentreOf(engine::Engine& e, const char* path) {
    engine::GameObject* object = e.scene().Find(path);
    if (!object) return {-1, -1};
    auto* rect = object->GetComponent<engine::RectTransform>();
    return rect ? rect->ScreenRect().Center() : Vec2{-1, -1};
  }
  static void Click(engine::Engine& e, Vec2 at) {
    e.input().Queue(InputEvent::Pointer(kMouse, at));
    e.input().Queue(InputEvent::Button(kMouse, "Left", true));
    e.input().Queue(InputEvent::Button(kMouse, "Left", false));
  }
  static void Key(engine::Engine& e, const char* key, bool down) {
    e.input().Queue(InputEvent::Button(kKeyboard, key, down));
  }
  std::array<int, 3> Pixel(int x, int y) {
    SDL_Surface* loaded = IMG_Load(options.screenshot.c_str());
    EXPECT_NE(loaded, nullptr);
    if (!loaded) return {0, 0, 0};
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const auto* p = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
    std::array<int, 3> rgb{p[0], p[1], p[2]};
    SDL_FreeSurface(shot);
    return rgb;
  }

  fs::path data;
  fs::path saves;
  std::shared_ptr<const game::Content> content;
  app::WindowOptions options;
};

TEST_F(ScreensTest, MenusAndGame) {
  SaveASlot();
  Vec2 play;
  Run("main_menu", 90, [&](engine::Engine& e, long frame) {
    if (frame == 80) play = CentreOf(e, "MenuCanvas/MainMenuPanel/MenuPanel/PlayButton");
  });
  const auto green = Pixel(static_cast<int>(play.x) - 120, static_cast<int>(play.y));
  EXPECT_GT(green[1], green[0] + 30);

  Run("load_menu", 90, [](engine::Engine& e, long frame) {
    if (frame == 40) Click(e, CentreOf(e, "MenuCanvas/MainMenuPanel/MenuPanel/PlayButton"));
  });
  Run("options", 90, [](engine::Engine& e, long frame) {
    if (frame == 40) Click(e, CentreOf(e, "MenuCanvas/MainMenuPanel/MenuPanel/OptionsButton"));
  });
  Run("game", 200, [](engine::Engine& e, long frame) {
    if (frame == 40) Click(e, CentreOf(e, "MenuCanvas/MainMenuPanel/MenuPanel/PlayButton"));
    if (frame == 80) Click(e, CentreOf(e, "MenuCanvas/LoadMenuPanel/MenuPanel/Slot0"));
  });
  Run("phone_shop", 260, [](engine::Engine& e, long frame) {
    if (frame == 40) Click(e, CentreOf(e, "MenuCanvas/MainMenuPanel/MenuPanel/PlayButton"));
    if (frame == 80) Click(e, CentreOf(e, "MenuCanvas/LoadMenuPanel/MenuPanel/Slot0"));
    if (frame == 160) Click(e, CentreOf(e, "GameCanvas/PhoneButton"));
    if (frame == 190) Click(e, CentreOf(e, "GameCanvas/PhonePanel/Screen/Nav/ShopTab"));
    if (frame == 200) Click(e, CentreOf(e, "GameCanvas/PhonePanel/Screen/Shop/SeedsButton"));
  });
  Run("in_game_menu", 220, [](engine::Engine& e, long frame) {
    if (frame == 40) Click(e, CentreOf(e, "MenuCanvas/MainMenuPanel/MenuPanel/PlayButton"));
    if (frame == 80) Click(e, CentreOf(e, "MenuCanvas/LoadMenuPanel/MenuPanel/Slot0"));
    if (frame == 170) Key(e, "Escape", true);
    if (frame == 172) Key(e, "Escape", false);
  });
  Run("in_game_options", 260, [](engine::Engine& e, long frame) {
    if (frame == 40) Click(e, CentreOf(e, "MenuCanvas/MainMenuPanel/MenuPanel/PlayButton"));
    if (frame == 80) Click(e, CentreOf(e, "MenuCanvas/LoadMenuPanel/MenuPanel/Slot0"));
    if (frame == 170) Key(e, "Escape", true);
    if (frame == 172) Key(e, "Escape", false);
    if (frame == 210) Click(e, CentreOf(e, "GameCanvas/InGameMenu/MenuPanel/OptionsButton"));
  });
}

}  // namespace
