/*
 * Stages a crow's attack in the real game and writes a screenshot of it. The test loads the
 * content, registers the scenes and enters the menu; from there RunHeadlessShot drives the
 * beforeFrame callback, which works as a small state machine. It waits for the field's
 * controllers, places plants, weed and crow once, hits the crow when it is first seen attacking,
 * and ends the run some frames later. `crow` and `hitAt` carry that progress from call to call and
 * are checked at the end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/game_start.h"
#include "app/windowed_run.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "game/content/content_loader.h"
#include "game/creatures/crow.h"
#include "game/creatures/enemies_controller.h"
#include "game/creatures/health_component.h"
#include "game/field/grid_controller.h"
#include "game/field/plant.h"
#include "game/field/plants_controller.h"
#include "game/field/weed.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/hud/health_bar.h"

namespace {

namespace fs = std::filesystem;

// A crow just landed at a carrot and hit once, beside a weed, drawn as the window draws it:
// the picture of the raid in docs/screenshots/.
class CrowRaidScreenTest : public ::testing::Test {
 protected:
  CrowRaidScreenTest() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    saves = fs::temp_directory_path() / ("sunpatch-crow-raid-" + std::to_string(::getpid()));
    // The folder must be empty for the game to take this as a first start and skip the menu.
    fs::remove_all(saves);
  }
  ~CrowRaidScreenTest() override {
    // The static pointer outlives the engine made inside the test, so it is cleared before a later
    // test can reach for it.
    game::SaveLoadController::instance = nullptr;
    fs::remove_all(saves);
  }

  fs::path saves;
};

TEST_F(CrowRaidScreenTest, ACrowLandedAtAPlantShowsItsBarAfterAHit) {
  const fs::path data = fs::path(SUNPATCH_SOURCE_DIR) / "data";
  auto content = game::ContentLoader::Load(data).content;
  ASSERT_NE(content, nullptr);
  engine::Engine engine;
  std::string error;
  ASSERT_TRUE(app::GameStart::RegisterScenes(engine, content, data, error)) << error;
  app::GameStart::MakeSaveController(engine, saves);
  app::WindowOptions options;
  options.dataFolder = data.string();
  options.audio = false;
  options.configFolder = (saves / "config").string();
  app::LoadPlatformData(engine, options);
  engine.input().Queue(engine::InputEvent::Added(1, "Keyboard"));
  engine.input().Queue(engine::InputEvent::Added(2, "Mouse"));
  // The very first start goes straight into a new game.
  app::GameStart::EnterMainMenu(engine);

  game::Crow* crow = nullptr;
  long hitAt = -1;
  // An upper bound, as the callback normally ends the run sooner. If the crow never lands, all 420
  // frames pass and the check on hitAt reports it.
  options.frames = 420;
  const auto folder = fs::path(SUNPATCH_BINARY_DIR) / "screenshots";
  fs::create_directories(folder);
  options.screenshot = (folder / "crow_raid.png").string();
  options.beforeFrame = [&](engine::Engine& e, long frame) {
    auto* holder = e.scene().Find("GameController");
    auto* plants = holder ? holder->GetComponent<game::PlantsController>() : nullptr;
    auto* enemies = holder ? holder->GetComponent<game::EnemiesController>() : nullptr;
    // Returning true keeps the run going until the game scene has its controllers.
    if (!plants || !enemies) return true;
    if (!crow) {
      game::Plant* target = nullptr;
      for (float x : {-0.75f, -0.25f, 0.25f, 0.75f}) {
        auto* object = plants->SpawnPrefab("carrot", {x, -0.25f, 0}, {}, false);
        auto* carrot = object->GetComponent<game::Plant>();
        carrot->IncreaseSprites(0.8f);
        if (x == 0.25f) target = carrot;
      }
      plants->SpawnWeed(holder->GetComponent<game::GridController>()->GetGridPosition(
          engine::Vec3{-0.25f, 0.75f, 0}));
      // The new weed is taken from the end of the list, so nothing may add another between these
      // two steps.
      auto* weed = static_cast<game::Weed*>(plants->activeWeeds.back());
      // Well grown already: its growth step draws it from its clock.
      weed->elapsedTime = 0.9f * weed->GrowTarget();
      crow = enemies->SpawnPrefab("crow", {2.4f, 0.9f, 0}, {}, false)->GetComponent<game::Crow>();
      // The target is handed over rather than left to the crow, so it heads for the carrot at x =
      // 0.25.
      crow->SetTargetPlant(target);
    } else if (hitAt < 0 && crow->state == game::AIState::Attack) {
      crow->ReceiveDamage(1);
      hitAt = frame;
    }
    // Shot well into the bar's fade-in, before the wind-up ends.
    return hitAt < 0 || frame < hitAt + 50;
  };
  ASSERT_EQ(app::RunHeadlessShot(engine, options), 0);
  ASSERT_NE(crow, nullptr);
  ASSERT_GE(hitAt, 0) << "the crow landed";
  EXPECT_EQ(crow->state, game::AIState::Attack) << "still winding up";
  EXPECT_EQ(crow->healthComponent->Health(), 2);
  EXPECT_GT(crow->healthBar->Alpha(), 0.5f) << "its bar shows";
  EXPECT_TRUE(crow->crowObject->ActiveSelf()) << "on the ground";
  EXPECT_TRUE(fs::exists(options.screenshot));
}

}  // namespace
