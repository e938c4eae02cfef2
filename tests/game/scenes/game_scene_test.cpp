/*
 * Plays the built game scene and checks what a new game starts with, which panel gets a click, and
 * how the decor follows the season. Objects are found by their path in the scene, so renaming or
 * moving one there breaks these tests. Changes made by hand need frames to run before their effect
 * is read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/content/plant_data.h"
#include "game/core/game_controller.h"
#include "game/core/money_component.h"
#include "game/field/grid_controller.h"
#include "game/field/plants_controller.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/menus/in_game_menu.h"
#include "game/presentation/shop/phone_panel.h"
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
  // Extents are half sizes: the level of 12 by 12 tiles reaches 6 from its centre each way.
  EXPECT_EQ(game::GameController::levelBounds.extents, (engine::Vec3{6, 6, 0}));
}

// The phone and the in-game menu open over the buttons built after them on the game's canvas: a
// click where such a button lies reaches the open panel, not the button under it.
TEST_F(GameSceneTest, OpenPanelsLieOverTheButtonsOfTheScreen) {
  // Casts at the centre of the button's rectangle and gives the front entry of the hits, the
  // object a click there would reach. It can be a child of the button or of a panel, hence the
  // walk up the parents in the next helper.
  auto topmostAt = [this](const char* path) -> engine::GameObject* {
    engine::GameObject* button = engine.scene().Find(path);
    EXPECT_NE(button, nullptr) << path;
    if (!button) return nullptr;
    std::vector<engine::GameObject*> hits;
    engine.ui().Raycast(button->GetComponent<engine::RectTransform>()->ScreenRect().Center(), hits);
    return hits.empty() ? nullptr : hits.front();
  };
  // Climbs from the object to the root and is true once it meets the panel. A null object, from a
  // cast that hit nothing, skips the loop and counts as outside.
  auto within = [this](engine::GameObject* object, const char* panel) {
    for (; object; object = object->Parent())
      if (object == engine.scene().Find(panel)) return true;
    return false;
  };
  const char* bonus = "GameCanvas/BonusMultiplierButton";
  const char* land = "GameCanvas/UnlockLandButton";
  ASSERT_TRUE(within(topmostAt(bonus), bonus))
      << "the button takes the click while nothing is open";
  ASSERT_TRUE(within(topmostAt(land), land));

  Component<game::PhonePanel>("GameCanvas/PhonePanel").SetPhone(true);
  Seconds(1);
  EXPECT_TRUE(within(topmostAt(bonus), "GameCanvas/PhonePanel"));
  // The phone is still open here, so the last check also shows that the menu lies over the phone.
  Component<game::InGameMenu>("GameCanvas/InGameMenu").Show(true);
  Frames(30);
  EXPECT_TRUE(within(topmostAt(land), "GameCanvas/InGameMenu"));
  EXPECT_TRUE(within(topmostAt(bonus), "GameCanvas/InGameMenu"));
}

TEST_F(GameSceneTest, TheGrassIsDressedForTheSeason) {
  auto shown = [&](const char* name) {
    return engine.scene().Find(std::string("SeasonDecor/") + name)->ActiveSelf();
  };
  EXPECT_TRUE(shown("SpringBlossoms"));
  EXPECT_FALSE(shown("FallLeaves"));
  EXPECT_FALSE(shown("WinterSnow"));
  auto& day = Controller<game::DayController>();
  // Three season lengths put the day in winter. Writing the number alone does not go through the
  // controller, so SetSeason is called before the decor is looked at.
  day.dayNumber = 3 * day.daysPerSeason;
  day.SetSeason();
  Frames(1);
  EXPECT_FALSE(shown("SpringBlossoms"));
  EXPECT_TRUE(shown("WinterSnow"));
  // The flakes in view drift about their places.
  engine::GameObject* flake = nullptr;
  for (const auto& child : engine.scene().Find("SeasonDecor/WinterSnow")->Children()) {
    // Just a flake near the middle will do, less than 5 across and 3 up or down, since those in
    // view are the ones that drift. The last match is kept.
    if (std::abs(child->LocalPosition().y) < 3 && std::abs(child->LocalPosition().x) < 5)
      flake = child.get();
  }
  ASSERT_NE(flake, nullptr);
  const engine::Vec3 before = flake->LocalPosition();
  Frames(20);
  EXPECT_NE(flake->LocalPosition(), before);
}

}  // namespace
