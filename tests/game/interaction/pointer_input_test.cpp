/*
 * Drives the mouse and the keyboard through the real game scene and checks what reaches the tools,
 * the field, the coins and the interface. A test moves, presses or types through the fixture, runs
 * frames so that the controllers take the input in, and then reads the state they are left with.
 * Time is counted in frames, so the number of frames between two checks is part of what is tested.
 * Where a test picks no tool, its presses act with the shovel, which is in hand when the scene
 * starts.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/core/money_component.h"
#include "game/field/grid_controller.h"
#include "game/field/plant.h"
#include "game/field/plants_controller.h"
#include "game/interaction/cursor_controller.h"
#include "game/interaction/input_controller.h"
#include "game/interaction/interact_component.h"
#include "game/interaction/my_cursor.h"
#include "game/presentation/labels/labels_controller.h"
#include "game/presentation/hud/land_buy_label.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

using engine::Vec3;
using game::CursorType;

class PointerInputTest : public testing_support::GameSceneFixture {
 protected:
  game::CursorController& Cursors() { return Controller<game::CursorController>(); }
  game::InputController& Input() { return Controller<game::InputController>(); }
  game::PlantsController& Plants() { return Controller<game::PlantsController>(); }
  game::GridController& Grid() { return Controller<game::GridController>(); }
  game::MoneyComponent& Money() { return Component<game::MoneyComponent>("GameComponents"); }
  game::LandBuyLabel& PriceLabel() { return Component<game::LandBuyLabel>("LandBuyLabel"); }
  // The offset takes the point away from the tile's own reference position, so a test cannot pass
  // merely because the pointer sits exactly on that position.
  Vec3 InTile(int tx, int ty) {
    return Grid().GetWorldPositionOfTile({tx, ty, 0}) + Vec3{0.2f, 0.1f};
  }
  // Puts a carrot on the cell directly through the controller, so no press and no tool take part.
  // The lookup is dereferenced at once, so the cell must be one that can take a plant.
  game::Plant& PlantAt(int x, int y) {
    Plants().SpawnPrefab("carrot", CellCentre(x, y), {}, false);
    return *Plants().GetPlantOnGrid({x, y});
  }
};

TEST_F(PointerInputTest, ThePointerFollowsTheMouseIntoTheWorld) {
  MoveTo({1.25f, -2.5f});
  Frames(1);
  EXPECT_NEAR(Cursors().GetCursorWorldPosition().x, 1.25f, 1e-3f);
  EXPECT_NEAR(Cursors().GetCursorWorldPosition().y, -2.5f, 1e-3f);
  EXPECT_EQ(Cursors().gridPosition, (engine::Vec2Int{14, 7}));
  EXPECT_NEAR(Input().GetWorldPosition().x, 1.25f, 1e-3f);
}

TEST_F(PointerInputTest, TwoPressesOnALockedTileBuyItAndMovingAwayCancels) {
  // The farm starts with 100 coins, so this makes 2000. The 995 left after the purchase means that
  // the tile and the plant set on it cost 1005 together.
  Money().AddMoney(int32_t{1900});
  const Vec3 tile = InTile(3, 2);
  // The first press only asks: the price label comes up and the tile stays locked.
  Click(tile);
  Frames(1);
  EXPECT_TRUE(PriceLabel().Shown());
  EXPECT_FALSE(Grid().GridIsSand(tile));

  // Away over open soil and back: the next press only shows the price again.
  MoveTo(CellCentre(11, 11));
  Frames(2);
  EXPECT_FALSE(PriceLabel().Shown());
  Click(tile);
  Frames(1);
  EXPECT_FALSE(Grid().GridIsSand(tile));
  EXPECT_TRUE(PriceLabel().Shown());

  Click(tile);
  Frames(1);
  EXPECT_TRUE(Grid().GridIsSand(tile));
  EXPECT_FALSE(PriceLabel().Shown());
  // The press is still held on what is now soil: the shovel plants there at once.
  ASSERT_NE(Plants().GetPlantOnGrid(Grid().GetGridPosition(tile)), nullptr);
  EXPECT_EQ(Money().GetMoney(), 995u);

  // Short of a tile's price, the second press shows the bubble and changes nothing.
  const Vec3 next = InTile(3, 3);
  Click(next);
  Frames(1);
  Click(next);
  Frames(1);
  EXPECT_FALSE(Grid().GridIsSand(next));
  EXPECT_EQ(Money().GetMoney(), 995u);
  // Two presses give exactly one bubble, because the first one only shows the price and the lack
  // of coins comes up when the second tries to buy.
  EXPECT_EQ(
      Controller<game::LabelsController>().ShownCount(game::LabelsController::Kind::NotEnoughCoins),
      1);
}

TEST_F(PointerInputTest, HoveringTriggersAtOnceThenEverySecondAndAgainOnReentry) {
  game::Plant& plant = PlantAt(10, 10);
  Cursors().ShowCursor("Sun");
  MoveTo(plant.Position());
  // Arriving over the plant is a trigger of its own, worth 4 sun here.
  Frames(1);
  EXPECT_FLOAT_EQ(plant.Sun(), 4);
  // This ends 59 frames after the first trigger, just short of the second one. The two frames that
  // follow carry the hover past it, and 4 becomes 8.
  Frames(59);
  EXPECT_FLOAT_EQ(plant.Sun(), 4) << "not before a full second";
  Frames(2);
  EXPECT_FLOAT_EQ(plant.Sun(), 8);
  // Leaving drops the running wait. The return comes two frames later, far less than a second, and
  // still triggers at once, so 8 becomes 12.
  MoveTo(CellCentre(2, 2));
  Frames(1);
  MoveTo(plant.Position());
  Frames(1);
  EXPECT_FLOAT_EQ(plant.Sun(), 12);
}

TEST_F(PointerInputTest, AClickHandsTheToolToTheThingUnderThePointer) {
  game::Plant& plant = PlantAt(11, 11);
  Cursors().ShowCursor("Hand");
  Click(plant.Position());
  Frames(1);
  // One hover on arrival and one click: the hand's 2 twice, half of each as seconds.
  EXPECT_NEAR(plant.elapsedTime, 2, 1e-4f);
}

TEST_F(PointerInputTest, AShovelPressOutsideTheFieldOrOnOpenLandChangesNothing) {
  // First a point far off the field, then one 20 units to the right of an open cell. Neither may
  // open the price label, set a plant or cost a coin.
  Click({40, 40});
  Frames(1);
  Click(CellCentre(11, 11) + Vec3{20, 0});
  Frames(1);
  EXPECT_FALSE(PriceLabel().Shown());
  EXPECT_EQ(Money().GetMoney(), 100u);
  EXPECT_TRUE(Plants().activePlants.empty());
}

TEST_F(PointerInputTest, NumberKeysSelectToolsAndLockedOnesAreIgnored) {
  struct Case {
    const char* key;
    CursorType tool;
  };
  // The cases share one cursor state, so their order counts: 8 has to bring the hand back after
  // the shovel of 4, and 6 and 9 then have to leave the hand in place.
  for (const Case& c :
       {Case{"1", CursorType::Hand}, Case{"3", CursorType::Sun}, Case{"4", CursorType::Shovel},
        Case{"8", CursorType::Hand}, Case{"6", CursorType::Hand}, Case{"9", CursorType::Hand}}) {
    Key(c.key);
    EXPECT_EQ(Cursors().GetCurrentCursor()->type, c.tool) << c.key;
  }
  // Hand -> Shovel -> WateringCan -> Sun -> (locked ones skipped) -> Hand.
  for (CursorType expected :
       {CursorType::Shovel, CursorType::WateringCan, CursorType::Sun, CursorType::Hand}) {
    Key("X");
    EXPECT_EQ(Cursors().GetCurrentCursor()->type, expected);
  }
  // Z goes round the same ring the other way: from the hand it wraps to the sun and passes over
  // the locked tools again.
  Key("Z");
  EXPECT_EQ(Cursors().GetCurrentCursor()->type, CursorType::Sun);
  int changes = 0;
  // Subscribed after the key presses, so the count covers just the two calls below. The sun is
  // already in hand and Spade names no tool, so neither call announces a change.
  auto subscription = Cursors().onCursorChange.Subscribe([&](game::MyCursor&) { ++changes; });
  Cursors().ShowCursor("Sun");
  Cursors().ShowCursor("Spade");
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(engine.log().Contains(
      "Missing cursor with: 'Spade' type, check spelling is same as CursorType enum"));
}

TEST_F(PointerInputTest, TheMarkersShowTheCellOrTheTileUnderThePointer) {
  auto* cell = engine.scene().Find("GridCursor");
  auto* tile = engine.scene().Find("TileCursor");
  // Open soil is marked by the cell and locked land by the whole tile, with one marker hidden
  // while the other shows.
  MoveTo(CellCentre(11, 11));
  Frames(1);
  EXPECT_TRUE(cell->ActiveSelf());
  EXPECT_FALSE(tile->ActiveSelf());
  EXPECT_EQ(cell->Position(), CellCentre(11, 11));
  MoveTo(InTile(1, 1));
  Frames(1);
  EXPECT_FALSE(cell->ActiveSelf());
  EXPECT_TRUE(tile->ActiveSelf());
  // The pointer is offset inside the tile, yet the marker stands exactly on the tile's position:
  // it snaps to the tile and does not follow the pointer.
  EXPECT_EQ(tile->Position(), Grid().GetWorldPositionOfTile({1, 1, 0}));
  MoveTo({30, 30});
  Frames(1);
  EXPECT_FALSE(cell->ActiveSelf());
  EXPECT_FALSE(tile->ActiveSelf());
}

TEST_F(PointerInputTest, TheMenuKeyPausesAndTimeStandsStill) {
  Key("Escape");
  EXPECT_FLOAT_EQ(engine.time().timeScale, 0);
  Key("Escape");
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
}

TEST_F(PointerInputTest, OverTheInterfaceNothingHappensToTheField) {
  // A panel over the left half of the screen.
  engine.ui().SetScreenSize({1280, 720});
  auto& canvas = engine.scene().CreateObject("TestCanvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::RectTransform>();
  auto& panel = canvas.CreateChild("Panel");
  panel.AddComponent<engine::RectTransform>().Pin({0, 0}, {640, 720}, {0, 0}, {0, 0});
  panel.AddComponent<engine::Image>();
  Frames(1);

  game::Plant& plant = PlantAt(11, 11);
  const Vec3 underPanel = CellCentre(10, 10);
  // Guards the set-up: a cell on the right half of the screen would not be covered by the panel,
  // and the checks below would say nothing about the interface.
  ASSERT_LT(engine.graphics().MainCamera()->WorldToScreen(underPanel).x, 640);
  Cursors().ShowCursor("Sun");
  MoveTo(CellCentre(2, 12));
  Frames(1);
  Cursors().ShowCursor("Shovel");
  MoveTo(underPanel);
  // The button stays down for three frames, so a press that got through to the field only after
  // the first of them would be noticed too.
  Press();
  Frames(3);
  EXPECT_TRUE(game::CursorController::overUI);
  EXPECT_EQ(Plants().GetPlantOnGrid({10, 10}), nullptr) << "a press over the panel plants nothing";
  EXPECT_FALSE(Input().mouseDown);
  Release();
  Frames(1);
  // Releasing over the interface still ends a hold begun on the field.
  MoveTo(CellCentre(12, 12));
  Frames(1);
  // This press begins on the field, clear of the panel, so the hold is registered before the
  // pointer slides under the panel.
  Press();
  Frames(1);
  EXPECT_TRUE(Input().mouseDown);
  MoveTo(underPanel);
  Frames(1);
  Release();
  Frames(1);
  EXPECT_FALSE(Input().mouseDown);
  EXPECT_FLOAT_EQ(plant.Sun(), 0);
}

}  // namespace
