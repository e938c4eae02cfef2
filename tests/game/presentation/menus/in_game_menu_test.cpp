/*
 * Drives the in-game menu through a real engine and checks what it does to time, to the save and
 * to the scene. The fixture first enters a small menu scene so that a save controller exists and
 * has loaded a slot, then enters a scene that holds the menu. Tests call the menu's methods, step
 * frames of a sixtieth of a second, and read the time scale, the saved notice and the save file.
 */
#include "game/presentation/menus/in_game_menu.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/engine.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/labels/tool_tip.h"
#include "game/scenes/menu_panels.h"
#include "game/scenes/ui_kit.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// A game screen with only its menu, reached from a menu scene that made the save controller.
class InGameMenuTest : public ::testing::Test {
 protected:
  InGameMenuTest() {
    // The process id and the test's name make the folder unique, so test processes running side by
    // side do not share saves.
    root = fs::temp_directory_path() /
           ("sunpatch-ingame-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    engine.storage().SetRoot(root);
    engine.RegisterScene("MainMenu", [this](engine::Scene& scene) {
      ++menuScenes;
      scene.CreateObject("SaveLoadController").AddComponent<SaveLoadController>();
    });
    engine.RegisterScene("Game", [this](engine::Scene& scene) {
      menu = &MenuPanels::BuildInGameMenu(UiKit::Canvas(scene, "GameCanvas", 10));
    });
    engine.LoadScene("MainMenu");
    engine.Step(1.0f / 60);
    // Loading here gives the later saves a game to write; the scene entered next only builds the
    // menu.
    SaveLoadController::instance->Load();
    engine.LoadScene("Game");
    engine.Step(1.0f / 60);
  }
  ~InGameMenuTest() override {
    // A worker may still be writing, so the folder is removed only after it has finished; a late
    // write could bring files back.
    if (SaveLoadController::instance) SaveLoadController::instance->WaitForSaves();
    SaveLoadController::instance = nullptr;
    fs::remove_all(root);
  }
  void Seconds(float seconds) {
    // Adding a half rounds to the nearest frame: 2.5 seconds give 150.5, cut to 150 steps.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
      engine.Step(1.0f / 60);
  }
  ToolTip& Saved() { return *menu->gameSavedToolTip; }

  fs::path root;
  engine::Engine engine;
  InGameMenu* menu = nullptr;
  int menuScenes = 0;
};

TEST_F(InGameMenuTest, ThePauseLastsWhileTheMenuIsOpen) {
  menu->ToggleShow();
  EXPECT_EQ(engine.time().timeScale, 0);
  menu->ToggleShow();
  EXPECT_EQ(engine.time().timeScale, 1);
  menu->Show(true);
  menu->Continue();
  EXPECT_EQ(engine.time().timeScale, 1);
  EXPECT_FALSE(menu->show);
}

TEST_F(InGameMenuTest, ASavedGameIsToldForThreeSecondsOfRealTime) {
  menu->Show(true);
  menu->SaveGame();
  // Written on a worker, and told when done.
  EXPECT_FALSE(Saved().show);
  // No frame is stepped before the checks below, so the wait itself has to deliver the worker's
  // result to the menu.
  SaveLoadController::instance->WaitForSaves();
  EXPECT_TRUE(fs::exists(root / "slot0" / "save.dat"));
  EXPECT_TRUE(Saved().show);
  Seconds(2.5f);  // paused, yet the notice's time runs
  EXPECT_TRUE(Saved().show);
  EXPECT_GT(Saved().toolTip->color.a, 0.9f);
  Seconds(1);
  EXPECT_FALSE(Saved().show);
}

TEST_F(InGameMenuTest, AFailedSaveIsNotToldAsSaved) {
  // The save folder cannot be made: a file stands where it should be.
  fs::remove_all(root);
  fs::create_directories(root.parent_path());
  { std::ofstream(root.string()) << "in the way"; }
  menu->Show(true);
  menu->SaveGame();
  Seconds(0.5f);
  EXPECT_FALSE(Saved().show);
  EXPECT_LT(Saved().toolTip->color.a, 0.01f);
  fs::remove(root);
}

TEST_F(InGameMenuTest, BackToTheMainMenuSavesOnceHoweverOftenPressed) {
  menu->Show(true);
  int saves = 0;
  auto counting = SaveLoadController::instance->OnSave.Subscribe([&] { ++saves; });
  // Both presses within one frame, before the scene switch.
  struct Presser : engine::Behaviour {
    InGameMenu* menu = nullptr;
    void Update() override {
      menu->MainMenu();
      menu->MainMenu();
    }
  };
  auto& presser = engine.scene().CreateObject("Presser").AddComponent<Presser>();
  presser.menu = menu;
  engine.Step(1.0f / 60);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(engine.SceneName(), "MainMenu");
  // One entry came from the fixture and one from the return, so the second press did not load the
  // scene again.
  EXPECT_EQ(menuScenes, 2);
  EXPECT_TRUE(fs::exists(root / "slot0" / "save.dat"));
}

}  // namespace
}  // namespace game
