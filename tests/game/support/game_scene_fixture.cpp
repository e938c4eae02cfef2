/*
 * Builds a running game scene inside a gtest case and drives it with queued input and frames of
 * fixed length. SetUp works in order: input devices and save root first, then the save controller,
 * then the scene and its first frame. MoveTo, Press and Release only queue events, so a test sees
 * their effect once it runs frames; Click and Key run some themselves.
 */
#include "tests/game/support/game_scene_fixture.h"

#include <unistd.h>

#include <cmath>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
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
    // Names of parameterised tests contain '/', which would turn the one folder name into nested
    // folders.
    if (c == '/') c = '_';
  }
  // The process id keeps parallel test processes apart, and the counter separates fixtures made
  // within one process.
  auto path = std::filesystem::temp_directory_path() /
              ("sunpatch-scene-" + name + "-" + std::to_string(::getpid()) + "-" +
               std::to_string(++counter));
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path;
}
}  // namespace

GameSceneFixture::GameSceneFixture() : saveDir(FreshFolder()) {}

GameSceneFixture::~GameSceneFixture() {
  // The save controller outlives scenes; it must not outlive its engine.
  game::SaveLoadController::instance = nullptr;
  // With an error_code, remove_all reports a failed deletion there instead of throwing out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(saveDir, ignored);
}

void GameSceneFixture::SetUp() {
  engine.input().actions().LoadFile(SUNPATCH_SOURCE_DIR "/data/input/actions.json");
  engine.input().Queue(engine::InputEvent::Added(kKeyboard, "Keyboard", "test keyboard"));
  engine.input().Queue(engine::InputEvent::Added(kMouse, "Mouse", "test mouse"));
  engine.storage().SetRoot(saveDir);
  engine::GameObject& holder = engine.scene().CreateObject("SaveLoadController");
  holder.DontDestroyOnLoad();
  auto& saves = holder.AddComponent<game::SaveLoadController>();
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
  // Rounds to the nearest frame, as the division may land just below a whole number: 0.5 s gives
  // 30 frames, 0.02 s gives 1.
  Frames(std::lround(seconds / kFrame));
}

game::SaveLoadController& GameSceneFixture::Saves() {
  return *game::SaveLoadController::instance;
}

engine::Vec3 GameSceneFixture::CellCentre(int x, int y) {
  return Controller<game::GridController>().GetWorldPositionGrid({x, y});
}

void GameSceneFixture::MoveTo(engine::Vec3 world) {
  const engine::Camera* camera = engine.graphics().MainCamera();
  // A failed ASSERT returns from this helper alone: no pointer event is queued and the caller
  // carries on.
  ASSERT_NE(camera, nullptr);
  engine.input().Queue(engine::InputEvent::Pointer(kMouse, camera->WorldToScreen(world).XY()));
}

void GameSceneFixture::Press() {
  engine.input().Queue(engine::InputEvent::Button(kMouse, "Left", true));
}

void GameSceneFixture::Release() {
  engine.input().Queue(engine::InputEvent::Button(kMouse, "Left", false));
}

void GameSceneFixture::Click(engine::Vec3 world) {
  MoveTo(world);
  Press();
  // The frame between the two events lets the game see the button held down.
  Frames(1);
  Release();
}

void GameSceneFixture::Key(const std::string& key) {
  engine.input().Queue(engine::InputEvent::Button(kKeyboard, key, true));
  Frames(1);
  engine.input().Queue(engine::InputEvent::Button(kKeyboard, key, false));
  // Unlike Click, this runs a frame for the release too, so a key press takes two frames.
  Frames(1);
}

}  // namespace testing_support
