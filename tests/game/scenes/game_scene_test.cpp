#include <gtest/gtest.h>

#include <cmath>

#include "game/content/plant_data.h"
#include "game/core/game_controller.h"
#include "game/core/money_component.h"
#include "game/field/grid_controller.h"
#include "game/field/plants_controller.h"
#include "game/persistence/save_load_controller.h"
#include "game/progression/day_controller.h"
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

TEST_F(GameSceneTest, TheGrassIsDressedForTheSeason) {
  auto shown = [&](const char* name) {
    return engine.scene().Find(std::string("SeasonDecor/") + name)->ActiveSelf();
  };
  EXPECT_TRUE(shown("SpringBlossoms"));
  EXPECT_FALSE(shown("FallLeaves"));
  EXPECT_FALSE(shown("WinterSnow"));
  auto& day = Controller<game::DayController>();
  day.dayNumber = 3 * day.daysPerSeason;
  day.SetSeason();
  Frames(1);
  EXPECT_FALSE(shown("SpringBlossoms"));
  EXPECT_TRUE(shown("WinterSnow"));
  // The flakes in view drift about their places.
  engine::GameObject* flake = nullptr;
  for (const auto& child : engine.scene().Find("SeasonDecor/WinterSnow")->Children()) {
    if (std::abs(child->LocalPosition().y) < 3 && std::abs(child->LocalPosition().x) < 5)
      flake = child.get();
  }
  ASSERT_NE(flake, nullptr);
  const engine::Vec3 before = flake->LocalPosition();
  Frames(20);
  EXPECT_NE(flake->LocalPosition(), before);
}

}  // namespace
