#include <gtest/gtest.h>

#include <filesystem>

#include "engine/engine.h"
#include "game/creatures/crow.h"
#include "game/creatures/enemies_controller.h"
#include "game/creatures/health_component.h"
#include "game/field/grid_controller.h"
#include "game/field/plant.h"
#include "game/field/plants_controller.h"
#include "game/field/weed.h"
#include "game/presentation/hud/health_bar.h"
#include "tests/backend/game_shot_fixture.h"

namespace {

namespace fs = std::filesystem;

// A crow just landed at a carrot and hit once, beside a weed, drawn as the window draws it:
// the picture of the raid in docs/screenshots/.
using CrowRaidScreenTest = testing_scene::GameShotFixture;

TEST_F(CrowRaidScreenTest, ACrowLandedAtAPlantShowsItsBarAfterAHit) {
  game::Crow* crow = nullptr;
  long hitAt = -1;
  options.frames = 420;
  options.beforeFrame = [&](engine::Engine& e, long frame) {
    auto* holder = e.scene().Find("GameController");
    auto* plants = holder ? holder->GetComponent<game::PlantsController>() : nullptr;
    auto* enemies = holder ? holder->GetComponent<game::EnemiesController>() : nullptr;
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
      auto* weed = static_cast<game::Weed*>(plants->activeWeeds.back());
      // Well grown already: its growth step draws it from its clock.
      weed->elapsedTime = 0.9f * weed->GrowTarget();
      crow = enemies->SpawnPrefab("crow", {2.4f, 0.9f, 0}, {}, false)->GetComponent<game::Crow>();
      crow->SetTargetPlant(target);
    } else if (hitAt < 0 && crow->state == game::AIState::Attack) {
      crow->ReceiveDamage(1);
      hitAt = frame;
    }
    // Shot well into the bar's fade-in, before the wind-up ends.
    return hitAt < 0 || frame < hitAt + 50;
  };
  ASSERT_EQ(Shoot("crow_raid"), 0);
  ASSERT_NE(crow, nullptr);
  ASSERT_GE(hitAt, 0) << "the crow landed";
  EXPECT_EQ(crow->state, game::AIState::Attack) << "still winding up";
  EXPECT_EQ(crow->healthComponent->Health(), 2);
  EXPECT_GT(crow->healthBar->Alpha(), 0.5f) << "its bar shows";
  EXPECT_TRUE(crow->crowObject->ActiveSelf()) << "on the ground";
  EXPECT_TRUE(fs::exists(options.screenshot));
}

}  // namespace
