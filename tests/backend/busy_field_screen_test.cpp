#include <gtest/gtest.h>

#include <filesystem>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "game/creatures/bee.h"
#include "game/creatures/bug.h"
#include "game/creatures/bugs_controller.h"
#include "game/creatures/farmer.h"
#include "game/creatures/farmers_controller.h"
#include "game/creatures/pet.h"
#include "game/creatures/pets_controller.h"
#include "game/field/flower.h"
#include "game/field/grid_controller.h"
#include "game/field/plant.h"
#include "game/field/plants_controller.h"
#include "game/items/beehive.h"
#include "game/items/food.h"
#include "game/items/items_controller.h"
#include "game/items/objects_controller.h"
#include "tests/backend/game_shot_fixture.h"

namespace {

namespace fs = std::filesystem;

// The field with company, drawn as the window draws it: a cat at a carrot it is eating, a bee at
// a flower beside its hive, a farmer watering, butterflies about. The picture in docs/screenshots/.
using BusyFieldScreenTest = testing_scene::GameShotFixture;

TEST_F(BusyFieldScreenTest, PetsBeesFarmersAndButterfliesAtWork) {
  game::Pet* cat = nullptr;
  game::Bee* bee = nullptr;
  game::Farmer* farmer = nullptr;
  game::Flower* tulip = nullptr;
  long settledAt = -1;
  options.frames = 600;
  options.beforeFrame = [&](engine::Engine& e, long frame) {
    auto* holder = e.scene().Find("GameController");
    if (!holder || !holder->GetComponent<game::PetsController>()) return true;
    auto* plants = holder->GetComponent<game::PlantsController>();
    if (!cat) {
      auto* grid = holder->GetComponent<game::GridController>();
      auto cell = [&](float x, float y) { return grid->GetGridPosition(engine::Vec3{x, y, 0}); };
      for (float x : {-0.75f, -0.25f, 0.25f}) {
        auto* carrot =
            plants->SpawnPrefab("carrot", {x, -0.75f, 0}, {}, false)->GetComponent<game::Plant>();
        carrot->IncreaseSprites(0.7f);
        carrot->SetWater(0);
      }
      tulip =
          plants->SpawnPrefab("tulip", {0.75f, 0.25f, 0}, {}, false)->GetComponent<game::Flower>();
      tulip->IncreaseSprites(1);
      tulip->fullyGrown = true;
      // The nectar comes when the cat is near its food, so that both arrive together; dry, the
      // flower makes none of its own before.
      tulip->hasNectar = false;
      tulip->SetWater(0);
      auto* objects = holder->GetComponent<game::ObjectsController>();
      auto* hive =
          objects->SpawnPrefab("beehive", grid->GetWorldPositionGrid(cell(0.25f, 0.75f)), {}, false)
              ->GetComponent<game::Beehive>();
      bee = hive->bees[0];
      auto* items = holder->GetComponent<game::ItemsController>();
      items->SpawnPrefab("carrot", {-0.9f, 0.3f, 0}, {}, true);
      cat = holder->GetComponent<game::PetsController>()
                ->SpawnPrefab("cat", {-1.8f, 0.3f, 0}, {}, false)
                ->GetComponent<game::Pet>();
      farmer = holder->GetComponent<game::FarmersController>()
                   ->SpawnPrefab("farmer", {0.25f, -1.2f, 0}, {}, false)
                   ->GetComponent<game::Farmer>();
      farmer->ChangeFarmerState(game::FarmerState::Watering);
      // All at work at once: the cat hungry now rather than in ten seconds, the farmer sent to
      // the nearest dry carrot.
      cat->hungry = true;
      cat->FindNewTarget();
      farmer->FindNewTarget();
      // As near as the player may zoom.
      e.scene().Find("CameraRig/Main Camera")->GetComponent<engine::Camera>()->orthographicSize = 2;
      auto* bugs = holder->GetComponent<game::BugsController>();
      for (engine::Vec3 at : {engine::Vec3{-1.4f, 1.2f, 0}, engine::Vec3{1.7f, -0.2f, 0}})
        bugs->SpawnPrefab("butterfly", at, {}, false)->GetComponent<game::Bug>()->secondsAlive =
            600;
      return true;
    }
    if (!tulip->hasNectar && !bee->targetFlower && cat->targetFood &&
        (cat->gameObject().Position() - cat->targetFood->gameObject().Position()).Length() < 0.6f) {
      tulip->hasNectar = true;
      bee->FindNewTarget();
    }
    // The moment every helper is at its work: the cat at its food, the bee at the flower, the
    // farmer at its can.
    if (settledAt < 0 && cat->targetFood && bee->targetFlower && farmer->Working()) {
      const float catToFood =
          (cat->gameObject().Position() - cat->targetFood->gameObject().Position()).Length();
      const float beeToFlower =
          (bee->gameObject().Position() - tulip->gameObject().Position()).Length();
      if (catToFood < 0.35f && beeToFlower < 0.4f) settledAt = frame;
    }
    return settledAt < 0 || frame < settledAt + 2;
  };
  ASSERT_EQ(Shoot("busy_field"), 0);
  ASSERT_NE(cat, nullptr);
  EXPECT_GE(settledAt, 0) << "every helper reached its work in the run";
  EXPECT_TRUE(farmer->Working());
  EXPECT_TRUE(fs::exists(options.screenshot));
}

}  // namespace
