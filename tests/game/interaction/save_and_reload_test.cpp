/*
 * Builds up a farm with land, plants, coins, experience, inventory and a dropped pickup, saves it,
 * reloads the scene and compares the two. The values are copied out just before the save and then
 * read again from the controllers of the new scene. Numbers that move with time are compared with
 * a small slack, since the reloaded scene has already run when they are read.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/experience_component.h"
#include "game/core/game_controller.h"
#include "game/core/money_component.h"
#include "game/field/grid_controller.h"
#include "game/field/plant.h"
#include "game/field/plants_controller.h"
#include "game/items/inventory_controller.h"
#include "game/items/item.h"
#include "game/items/items_controller.h"
#include "game/persistence/save_load_controller.h"
#include "game/progression/day_controller.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

using engine::Vec3;

// What a plant has to keep, held by value. The plants belong to the scene that the reload
// replaces, so pointers to them would be of no use for the comparison afterwards.
struct PlantState {
  std::string id;
  engine::Vec2Int cell;
  float water, sun, poop, elapsed;
  bool grown;
};

class SaveAndReloadTest : public testing_support::GameSceneFixture {
 protected:
  std::vector<PlantState> Plants() {
    std::vector<PlantState> states;
    for (const auto* plant : Controller<game::PlantsController>().activePlants)
      states.push_back({plant->id, plant->gridPosition, plant->Water(), plant->Sun(), plant->Poop(),
                        plant->elapsedTime, plant->fullyGrown});
    // Sorted by x and then by y, so that an index means the same cell before and after the reload,
    // whatever order the restored plants are listed in. Cell 10,10 comes before 12,13, for
    // instance.
    std::sort(states.begin(), states.end(), [](const PlantState& a, const PlantState& b) {
      return std::pair(a.cell.x, a.cell.y) < std::pair(b.cell.x, b.cell.y);
    });
    return states;
  }
};

TEST_F(SaveAndReloadTest, EverythingOfTheSlotComesBack) {
  auto& money = Component<game::MoneyComponent>("GameComponents");
  money.AddMoney(int32_t{2000});
  // Buy a tile, plant on it and on the start area, water and light some.
  const Vec3 tile = Controller<game::GridController>().GetWorldPositionOfTile({3, 3, 0});
  Click(tile);
  Frames(1);
  // The first click only showed the price. This one buys the tile and plants on it in the same
  // press, so that plant is number 0 in the list and those on the start area are 1 and 2.
  Click(tile);
  Frames(1);
  Click(CellCentre(10, 10));
  Frames(1);
  Click(CellCentre(12, 13));
  Frames(1);
  auto& plants = Controller<game::PlantsController>();
  ASSERT_EQ(plants.activePlants.size(), 3u);
  plants.activePlants[1]->SetWater(3);
  plants.activePlants[1]->SetSun(2.5f);
  plants.activePlants[1]->SetPoop(1);
  plants.activePlants[2]->SetWater(7);
  plants.activePlants[2]->SetSun(7);
  Controller<game::GameController>().ReceiveExperiencePoints({}, 35);
  Controller<game::InventoryController>().AddItem("poop", 2, true);
  // A freshly dropped pickup hops away from where it is spawned, so its position is read after the
  // wait and not taken from these coordinates.
  Controller<game::ItemsController>().SpawnPrefab("honey", {1.5f, -2}, false);
  // Lets the hop end and moves the clocks of the day and the plants off their starting values, so
  // that a scene which merely started afresh would not match.
  Seconds(3.5f);

  // No frame may run between these readings and the save, or the copies would differ from what is
  // written.
  const auto before = Plants();
  const uint64_t balance = money.GetMoney();
  const Vec3 honey = Controller<game::ItemsController>().activeItems[0]->gameObject().Position();
  auto& day = Controller<game::DayController>();
  const float time = day.currentTime;
  const int dayNumber = day.dayNumber;
  ASSERT_TRUE(Saves().Save());

  ReloadScene();
  // Controllers and components are looked up again from here on, because the references taken
  // above belong to the scene before the reload.
  EXPECT_EQ(Component<game::MoneyComponent>("GameComponents").GetMoney(), balance);
  auto& experience = Component<game::ExperienceComponent>("GameComponents");
  EXPECT_FLOAT_EQ(experience.Experience(), 35);
  EXPECT_EQ(experience.GetLevel(), 2);
  auto& grid = Controller<game::GridController>();
  EXPECT_TRUE(grid.GridIsSand(tile));
  // Four tiles are open at the start and one was bought.
  EXPECT_EQ(grid.SandTiles().size(), 5u);

  const auto after = Plants();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after[i].id, before[i].id);
    EXPECT_EQ(after[i].cell, before[i].cell);
    EXPECT_FLOAT_EQ(after[i].water, before[i].water) << i;
    EXPECT_FLOAT_EQ(after[i].sun, before[i].sun) << i;
    EXPECT_FLOAT_EQ(after[i].poop, before[i].poop) << i;
    // The restoring frame runs the growth step once more.
    EXPECT_NEAR(after[i].elapsed, before[i].elapsed, 0.02f) << i;
    EXPECT_EQ(after[i].grown, before[i].grown);
  }
  auto& items = Controller<game::ItemsController>();
  ASSERT_EQ(items.activeItems.size(), 1u);
  EXPECT_EQ(items.activeItems[0]->id, "honey");
  EXPECT_NEAR(items.activeItems[0]->gameObject().Position().x, honey.x, 1e-4f);
  EXPECT_NEAR(items.activeItems[0]->gameObject().Position().y, honey.y, 1e-4f);
  EXPECT_EQ(Controller<game::InventoryController>().GetItem("poop")->Amount(), 2);
  auto& reloaded = Controller<game::DayController>();
  EXPECT_NEAR(reloaded.currentTime, time, 0.02f);
  EXPECT_EQ(reloaded.dayNumber, dayNumber);
}

}  // namespace
