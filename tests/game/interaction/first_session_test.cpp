#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "game/core/experience_component.h"
#include "game/core/money_component.h"
#include "game/field/grid_controller.h"
#include "game/field/plant.h"
#include "game/field/plants_controller.h"
#include "game/interaction/cursor_controller.h"
#include "game/interaction/my_cursor.h"
#include "game/items/item.h"
#include "game/items/items_controller.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/panels/unlocks_panel.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

using engine::Vec3;
using game::CursorType;

// A player's first session, by pointer and keys only: a sweep of carrots, water, sun, the
// harvest, the pickups, the first level and the tool it unlocks.
class FirstSessionTest : public testing_support::GameSceneFixture {
 protected:
  game::CursorController& Cursors() { return Controller<game::CursorController>(); }
  game::PlantsController& Plants() { return Controller<game::PlantsController>(); }
  CursorType Tool() { return Cursors().GetCurrentCursor()->type; }
  uint64_t Money() { return Component<game::MoneyComponent>("GameComponents").GetMoney(); }
  // Rests the pointer on each plant for a while.
  void Tend(float seconds) {
    std::vector<Vec3> spots;
    for (const auto* plant : Plants().activePlants)
      spots.push_back(plant->Position());
    for (const Vec3& spot : spots) {
      MoveTo(spot);
      Seconds(seconds);
    }
  }
};

TEST_F(FirstSessionTest, FromANewGameToTheFirstLevelUp) {
  EXPECT_EQ(Tool(), CursorType::Shovel);
  // A held press sweeps a row of four cells; sweeping back plants nothing more.
  MoveTo(CellCentre(10, 10));
  Frames(1);
  Press();
  for (int x = 10; x <= 13; ++x) {
    MoveTo(CellCentre(x, 10) + Vec3{0.05f, 0.1f});
    Frames(2);
  }
  for (int x = 13; x >= 10; --x) {
    MoveTo(CellCentre(x, 10));
    Frames(2);
  }
  Release();
  Frames(1);
  ASSERT_EQ(Plants().activePlants.size(), 4u);
  Click(CellCentre(10, 11));
  Frames(1);
  ASSERT_EQ(Plants().activePlants.size(), 5u);
  EXPECT_EQ(Money(), 75u);

  // The watering can is the tool after the shovel; the sun is key 3.
  MoveTo(CellCentre(2, 2));
  Frames(1);
  Key("X");
  EXPECT_EQ(Tool(), CursorType::WateringCan);
  Tend(2.5f);
  Key("3");
  EXPECT_EQ(Tool(), CursorType::Sun);
  Tend(2.5f);
  for (const auto* plant : Plants().activePlants) {
    EXPECT_GE(plant->Water(), 6) << plant->gridPosition.x;
    EXPECT_GT(plant->Sun(), 4) << plant->gridPosition.x;
  }

  // Away from the plants, they grow and drop their carrots.
  MoveTo(CellCentre(2, 2));
  Seconds(11);
  EXPECT_TRUE(Plants().activePlants.empty());
  auto& items = Controller<game::ItemsController>();
  ASSERT_EQ(items.activeItems.size(), 5u);

  // Touching a pickup collects it.
  std::vector<Vec3> pickups;
  for (const auto* item : items.activeItems)
    pickups.push_back(item->gameObject().Position());
  // The level reached on the way shows its new tool on a card, which the player closes.
  auto& unlocks = Component<game::UnlocksPanel>("UnlocksPanel");
  for (const Vec3& at : pickups) {
    if (unlocks.show) {
      EXPECT_TRUE(ClickButton("GameCanvas/UnlocksPanel/MenuPanel/CloseButton"));
      Seconds(0.5f);
    }
    MoveTo(at);
    Frames(2);
  }
  EXPECT_TRUE(items.activeItems.empty());
  EXPECT_EQ(Money(), 90u);

  auto& experience = Component<game::ExperienceComponent>("GameComponents");
  EXPECT_FLOAT_EQ(experience.Experience(), 20);
  EXPECT_EQ(experience.GetLevel(), 1);
  EXPECT_TRUE(Cursors().IsCursorUnlocked(CursorType::Cloud));
  EXPECT_EQ(Component<game::UnlocksPanel>("UnlocksPanel").ShownTools(),
            (std::vector<std::string>{"Cloud"}));
  Key("2");
  EXPECT_EQ(Tool(), CursorType::Cloud);

  std::ifstream log(game::SaveLoadController::instance->GetSaveSlotPath() + "/game.log");
  std::stringstream text;
  text << log.rdbuf();
  // The time played is wall-clock seconds, which a slow machine (or a sanitizer) stretches.
  EXPECT_TRUE(std::regex_match(
      text.str(),
      std::regex("Reached Level 1 --- Time Player played: [0-9]+ --- Money player had: 75\n")))
      << text.str();
}

}  // namespace
