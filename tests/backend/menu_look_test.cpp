/*
 * Builds the load menu in a bare engine with one saved slot, draws it headlessly to a PNG and
 * reads a few pixels back to judge the picture. The fixture sets up dummy SDL drivers, a save
 * folder of its own and the locale texts before any object exists. The order counts: the slot is
 * saved before its text is updated and the menu opened, and the shot is taken last.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/windowed_run.h"
#include "engine/engine.h"
#include "engine/locale/locale_folder.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/menus/load_menu.h"
#include "game/scenes/menu_panels.h"
#include "game/scenes/ui_kit.h"

namespace {

namespace fs = std::filesystem;

// The save panels of the menu drawn as the window would draw them, with the shipped texts.
class MenuLookTest : public ::testing::Test {
 protected:
  MenuLookTest() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    options.dataFolder = std::string(SUNPATCH_SOURCE_DIR) + "/data";
    options.audio = false;
    // The process id keeps parallel runs apart, and removing leftovers keeps an old save from
    // filling a slot.
    root = fs::temp_directory_path() / ("sunpatch-look-" + std::to_string(::getpid()));
    fs::remove_all(root);
    engine.storage().SetRoot(root);
    std::string error;
    engine::LocaleFolder::Load(engine.strings(), options.dataFolder + "/locale", error);
  }
  ~MenuLookTest() override {
    // The static pointer would otherwise outlive the engine whose scene holds the controller.
    game::SaveLoadController::instance = nullptr;
    fs::remove_all(root);
  }
  std::string ShotPath(const std::string& name) {
    const auto folder = fs::path(SUNPATCH_BINARY_DIR) / "screenshots";
    fs::create_directories(folder);
    return (folder / (name + ".png")).string();
  }

  fs::path root;
  engine::Engine engine;
  app::WindowOptions options;
};

TEST_F(MenuLookTest, TheLoadMenuOverTheField) {
  game::LoadMenu* load = nullptr;
  {
    engine::Scene::BuildBatch batch(engine.scene());
    engine.scene().CreateObject("SaveLoadController").AddComponent<game::SaveLoadController>();
    engine::GameObject& canvas = game::UiKit::Canvas(engine.scene(), "MenuCanvas", 0);
    game::MenuPanels::Backdrop(canvas);
    engine::Button* back = nullptr;
    load = &game::MenuPanels::BuildLoadMenu(canvas, back);
  }
  engine.Step(1.0f / 60);
  auto& saves = *game::SaveLoadController::instance;
  saves.slotID = 1;
  saves.Load();
  ASSERT_TRUE(saves.Save());
  load->UpdateSaveSlotsInfo();
  load->OpenMenu();
  options.frames = 40;
  options.screenshot = ShotPath("look_load_menu");
  ASSERT_EQ(app::RunHeadlessShot(engine, options), 0);
  SDL_Surface* loaded = IMG_Load(options.screenshot.c_str());
  ASSERT_NE(loaded, nullptr);
  // RGBA32 fixes the byte order in memory as red, green, blue, alpha, whatever format the PNG
  // loads as, so `at` can index four bytes per pixel.
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  auto at = [shot](int x, int y) {
    const auto* p = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  const auto sky = at(40, 40);
  EXPECT_GT(sky[2], sky[0] + 60);  // blue above the hills
  const auto paper = at(640, 165);
  EXPECT_GT(paper[0], 240);  // the card, slid fully in
  // The saved slot's date line holds letters; the empty slots' only a dash.
  int inked = 0;
  // Counts dark pixels on a single row across 230 columns.
  for (int x = 450; x < 680; ++x)
    inked += at(x, 370)[0] < 170;
  EXPECT_GT(inked, 20);
  SDL_FreeSurface(shot);
}

}  // namespace
