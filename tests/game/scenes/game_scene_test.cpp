#include <gtest/gtest.h>

#include "game/core/game_controller.h"
#include "game/core/money_component.h"
#include "game/content/plant_data.h"
#include "game/field/grid_controller.h"
#include "game/field/plants_controller.h"
#include "game/persistence/save_load_controller.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

using testing_support::GameSceneFixture;

class GameSceneTest : public GameSceneFixture {};

TEST_F(GameSceneTest, NewGameStartsWithTheStartAreaTheMoneyAndTheCarrotSelected) {
  auto& grid = Controller<game::GridController>();
  EXPECT_EQ(grid.GetLevelSize(), (engine::Vec3Int{12, 12, 0}));
  EXPECT_EQ(Component<game::MoneyComponent>("GameComponents").GetMoney(), 100u);
  auto& plants = Controller<game::PlantsController>();
  ASSERT_NE(plants.nextPlant, nullptr);
  EXPECT_EQ(plants.nextPlant->id, "carrot");
  EXPECT_EQ(game::GameController::levelBounds.extents, (engine::Vec3{6, 6, 0}));
}

}  // namespace
