#include "tests/game/support/game_scene_fixture.h"

#include <cmath>

#include "game/field/grid_controller.h"
#include "game/persistence/save_load_controller.h"
#include "game/scenes/game_scene_builder.h"
#include "tests/game/support/test_content.h"

namespace testing_support {

namespace {
std::filesystem::path FreshFolder() {
  static int counter = 0;
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "scene";
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  auto path = std::filesystem::temp_directory_path() /
              ("sunpatch-scene-" + name + "-" + std::to_string(++counter));
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path;
}
}  // namespace

GameSceneFixture::GameSceneFixture() : saveDir(FreshFolder()) {}

GameSceneFixture::~GameSceneFixture() {
  // The save controller outlives scenes; it must not outlive its engine.
  game::SaveLoadController::instance = nullptr;
  std::error_code ignored;
  std::filesystem::remove_all(saveDir, ignored);
}

void GameSceneFixture::SetUp() {
  engine::GameObject& holder = engine.scene().CreateObject("SaveLoadController");
  holder.DontDestroyOnLoad();
  auto& saves = holder.AddComponent<game::SaveLoadController>();
  saves.root = saveDir.string();
  saves.slotID = 0;
  saves.Load();
  game::GameSceneBuilder::Register(engine, {TestContent(), TestTemplates()});
  engine.LoadScene(game::GameSceneBuilder::kSceneName);
  Frames(1);
}

void GameSceneFixture::ReloadScene() {
  // As the load menu does: read the slot, then enter the game.
  Saves().Load();
  engine.LoadScene(game::GameSceneBuilder::kSceneName);
  Frames(1);
}

void GameSceneFixture::Seconds(float seconds) {
  Frames(std::lround(seconds / kFrame));
}

game::SaveLoadController& GameSceneFixture::Saves() {
  return *game::SaveLoadController::instance;
}

engine::Vec3 GameSceneFixture::CellCentre(int x, int y) {
  return Controller<game::GridController>().GetWorldPositionGrid({x, y});
}

}  // namespace testing_support
