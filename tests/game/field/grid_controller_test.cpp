/*
 * Checks the field's geometry and the sale of land on it. The level is 12 by 12 tiles centred on
 * the origin, and each tile is one unit wide and holds two by two cells, so cells run from 0 to 23
 * and one tile opens four of them. MakeSand sells a tile in two presses: the first remembers it
 * and shows the price, the second on the same tile takes the money. Moving off the tile forgets
 * it. The last tests reload the scene from saves, some written with missing or impossible values.
 */
#include "game/field/grid_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/core/game_controller.h"
#include "game/core/money_component.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/labels/labels_controller.h"
#include "game/presentation/hud/land_buy_label.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

using engine::Vec2Int;
using engine::Vec3;
using engine::Vec3Int;
using game::GridController;

class GridControllerTest : public testing_support::GameSceneFixture {
 protected:
  // These accessors look their object up on every call, so they can still be used after
  // ReloadScene has replaced the scene.
  GridController& Grid() { return Controller<GridController>(); }
  game::MoneyComponent& Money() { return Component<game::MoneyComponent>("GameComponents"); }
  game::LandBuyLabel& PriceLabel() { return Component<game::LandBuyLabel>("LandBuyLabel"); }
  game::SaveLoadController& Saves() { return *game::SaveLoadController::instance; }
  // Counts cells, not tiles: the four start tiles give 16, and each tile bought adds 4.
  int OpenCells() {
    int open = 0;
    const Vec2Int size = Grid().GetGridSize();
    for (int x = 0; x < size.x; ++x) {
      for (int y = 0; y < size.y; ++y)
        open += Grid().GridIsSand(Vec2Int{x, y});
    }
    return open;
  }
  // A world point inside a tile, away from its edges.
  Vec3 InTile(int tx, int ty) {
    // The centre of a tile is the corner where its four cells meet, so the offset moves the point
    // clearly into one of them. Tile (2, 3) has its centre at (-3.5, -2.5) and gives (-3.3, -2.4).
    return Grid().GetWorldPositionOfTile({tx, ty, 0}) + Vec3{0.2f, 0.1f};
  }
};

TEST_F(GridControllerTest, ConvertsBetweenWorldCellsAndTiles) {
  GridController& grid = Grid();
  EXPECT_EQ(grid.GetGridSize(), (Vec2Int{24, 24}));
  // The field runs from -6 to 6. The first cell is half a unit wide, so its centre is at -5.75;
  // the first tile is a full unit, so its centre is at -5.5.
  EXPECT_EQ(grid.GetWorldPositionGrid({0, 0}), (Vec3{-5.75f, -5.75f, 0}));
  EXPECT_EQ(grid.GetWorldPositionOfTile({0, 0, 0}), (Vec3{-5.5f, -5.5f, 0}));
  struct Case {
    Vec3 world;
    Vec2Int cell;
    Vec3Int tile;
  };
  // A cell index is (world + 6) / 0.5 rounded down, and a tile index is half of that. For the last
  // case, 2.26 gives 16.52, so cell 16 and tile 8; -3.74 gives 4.52, so cell 4 and tile 2.
  const Case cases[] = {
      {{0.1f, 0.1f}, {12, 12}, {6, 6, 0}},   {{-0.1f, -0.1f}, {11, 11}, {5, 5, 0}},
      {{-0.5f, 0.7f}, {11, 13}, {5, 6, 0}},  {{-5.9f, 5.9f}, {0, 23}, {0, 11, 0}},
      {{2.26f, -3.74f}, {16, 4}, {8, 2, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(grid.GetGridPosition(c.world), c.cell) << c.world.x << "," << c.world.y;
    EXPECT_EQ(grid.GetTilePositionWithGrid(c.cell), c.tile);
    EXPECT_EQ(grid.SnapToGrid(c.world), grid.GetWorldPositionGrid(c.cell));
  }
  // Truncation, then one further down for negatives.
  EXPECT_EQ(grid.GetTilePosition({-0.5f, 0.5f}).x, 5);
  // -1.0 truncates to -1, goes one down to -2, and adding 6 gives 4. The cell at the same x is 10,
  // which belongs to tile 5, so the two routes differ exactly on a negative tile edge.
  EXPECT_EQ(grid.GetTilePosition({-1.0f, 0.5f}).x, 4);
  EXPECT_EQ(grid.GetTileMapPositionTile({0, 11, 0}), (Vec3Int{-6, 5, 0}));
  // Indices end at 23. Beyond that, the queries answer false or null instead of failing.
  EXPECT_FALSE(grid.InGridBounds(24, 0));
  EXPECT_FALSE(grid.GridIsSand(Vec3{100, 0}));
  EXPECT_EQ(grid.GetPlantMaskParent(24), nullptr);
  ASSERT_NE(grid.GetPlantMaskParent(23), nullptr);
  EXPECT_EQ(grid.GetPlantMaskParent(23)->Name(), "Plants Row 23");
}

TEST_F(GridControllerTest, ANewGameOpensTheFourMiddleTilesAndSavesThem) {
  EXPECT_EQ(OpenCells(), 16);
  // Cells 10 to 13 are tiles 5 and 6 on each axis.
  for (int x = 10; x < 14; ++x) {
    for (int y = 10; y < 14; ++y)
      EXPECT_TRUE(Grid().GridIsSand(Vec2Int{x, y})) << x << "," << y;
  }
  Saves().Save();
  std::vector<std::pair<int, int>> lands;
  for (const auto& land : Saves().saveData->lands)
    lands.push_back({land->tilePositionX, land->tilePositionY});
  EXPECT_EQ(lands, (std::vector<std::pair<int, int>>{{5, 5}, {5, 6}, {6, 5}, {6, 6}}));
  EXPECT_EQ(Saves().saveData->GetLevelSize(), (Vec3Int{12, 12, 0}));
}

TEST_F(GridControllerTest, AnOddLevelIsRoundedUpAndTheStartAreaToWholeTiles) {
  Grid().CreateGrid({11, 11, 0}, {3, 3});
  EXPECT_EQ(Grid().GetGridSize(), (Vec2Int{24, 24}));
  EXPECT_EQ(Grid().GetLevelSize(), (Vec3Int{12, 12, 0}));
  // A start area of 3 by 3 cells would cut through tiles, so it grows to 4 by 4, cells 10 to 13.
  EXPECT_EQ(OpenCells(), 16);
  EXPECT_TRUE(Grid().GridIsSand(Vec2Int{10, 10}));
  EXPECT_TRUE(Grid().GridIsSand(Vec2Int{13, 13}));
  EXPECT_EQ(game::GameController::levelBounds.extents, (Vec3{6, 6, 0}));
}

TEST_F(GridControllerTest, TheFirstPressShowsThePriceAndTheSecondOnTheSameTileBuys) {
  // A new game starts with 100 coins, so this makes exactly the price of one tile.
  Money().AddMoney(int32_t{900});
  const Vec3 tile = InTile(2, 3);
  Grid().MakeSand(tile, false);
  EXPECT_FALSE(Grid().GridIsSand(tile));
  EXPECT_TRUE(PriceLabel().Shown());
  EXPECT_EQ(PriceLabel().Text(), "1000");
  EXPECT_EQ(PriceLabel().Position(), Grid().GetWorldPositionOfTile({2, 3, 0}));

  // Another tile moves the price there; the first tile then only shows its price again.
  Grid().MakeSand(InTile(4, 4), false);
  EXPECT_EQ(PriceLabel().Position(), Grid().GetWorldPositionOfTile({4, 4, 0}));
  Grid().MakeSand(tile, false);
  EXPECT_FALSE(Grid().GridIsSand(tile));

  int unlocked = 0;
  auto subscription = Grid().onUnlockedLand.Subscribe([&] { ++unlocked; });
  // The press before this one made the tile pending again, so this one buys it.
  Grid().MakeSand(tile, false);
  EXPECT_TRUE(Grid().GridIsSand(tile));
  EXPECT_EQ(OpenCells(), 20);
  EXPECT_EQ(Money().GetMoney(), 0u) << "exactly 1000 coins buy a tile";
  EXPECT_FALSE(PriceLabel().Shown());
  EXPECT_EQ(unlocked, 1);
  const auto* coins =
      Controller<game::LabelsController>().LastLabel(game::LabelsController::Kind::Coin);
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->text, "1000");

  Grid().MakeSand(tile, false);
  EXPECT_EQ(unlocked, 1) << "open land is not sold again";
}

TEST_F(GridControllerTest, WithoutTheMoneyTheSecondPressOnlyShowsTheBubble) {
  const Vec3 tile = InTile(0, 0);
  Grid().MakeSand(tile, false);
  Grid().MakeSand(tile, false);
  EXPECT_FALSE(Grid().GridIsSand(tile));
  EXPECT_EQ(Money().GetMoney(), 100u);
  EXPECT_EQ(
      Controller<game::LabelsController>().ShownCount(game::LabelsController::Kind::NotEnoughCoins),
      1);
}

TEST_F(GridControllerTest, PointingAtAnotherTileCancelsAPendingPurchase) {
  // Ample money, so a tile that stays closed below can only be due to the cancelled purchase.
  Money().AddMoney(int32_t{5000});
  const Vec3 tile = InTile(2, 3);
  Grid().MakeSand(tile, false);
  // The pointer passes over an open cell and comes back.
  Grid().EndHoverTile();
  EXPECT_FALSE(PriceLabel().Shown());
  Grid().MakeSand(tile, false);
  EXPECT_FALSE(Grid().GridIsSand(tile)) << "the press after coming back shows the price again";
  EXPECT_TRUE(PriceLabel().Shown());

  // Hovering a cell of the same tile keeps the purchase; another tile cancels it.
  Grid().HoverTile(Grid().GetGridPosition(tile + Vec3{0.25f, 0}));
  // The offset moves x from -3.3 to -3.05, still short of the tile's right edge at -3.
  EXPECT_TRUE(PriceLabel().Shown());
  Grid().HoverTile(Grid().GetGridPosition(InTile(3, 3)));
  EXPECT_FALSE(PriceLabel().Shown());
  // The remembered tile is cleared along with the label; otherwise the next press there would buy
  // without showing a price.
  EXPECT_EQ(Grid().tileClickPosition, GridController::kNoTile);
}

TEST_F(GridControllerTest, AGridEdgeLeftOfTheOriginOpensTheTileItsCellBelongsTo) {
  Money().AddMoney(int32_t{5000});
  // x = -1 exactly lies on the edge between tiles 4 and 5; its cell belongs to tile 5.
  const Vec3 edge{-1.0f, -3.2f};
  // (-1 + 6) / 0.5 is cell 10, in tile 5, while GetTilePosition would give tile 4. Buying has to
  // go by the cell, or the player would pay for the neighbour of the tile pointed at.
  const Vec2Int cell = Grid().GetGridPosition(edge);
  Grid().MakeSand(edge, false);
  Grid().MakeSand(edge, false);
  EXPECT_TRUE(Grid().GridIsSand(cell));
  EXPECT_TRUE(Grid().GridIsSand(edge));
}

TEST_F(GridControllerTest, BoughtLandAndTheLevelSizeComeBackWithTheSave) {
  Money().AddMoney(int32_t{5000});
  Grid().MakeSand(InTile(1, 1), false);
  Grid().MakeSand(InTile(1, 1), false);
  Saves().Save();
  ReloadScene();
  EXPECT_EQ(OpenCells(), 20);
  EXPECT_TRUE(Grid().GridIsSand(InTile(1, 1)));
  EXPECT_TRUE(Grid().GridIsSand(InTile(5, 5)));
}

TEST_F(GridControllerTest, ASaveWithoutALevelSizeFallsBackToTwelveByTwelve) {
  // Marks the save as one already played, so loading reads its lands and does not hand out the
  // start area.
  Saves().saveData->newSave = false;
  Saves().saveData->levelSizeX = 0;
  Saves().saveData->levelSizeY = 0;
  Saves().saveData->lands.clear();
  // Written as it is, without the game's own save step filling it in.
  ASSERT_TRUE(Saves().SaveSaveData());
  ReloadScene();
  EXPECT_EQ(Grid().GetLevelSize(), (Vec3Int{12, 12, 0}));
  // Only the size has a fallback; an empty list of lands leaves the whole field closed.
  EXPECT_EQ(OpenCells(), 0);
}

TEST_F(GridControllerTest, ADamagedSaveCannotOpenLandOutsideTheField) {
  Saves().saveData->newSave = false;
  Saves().saveData->levelSizeX = -4;
  Saves().saveData->levelSizeY = 7;
  // Tiles run from 0 to 11, so the first two entries lie outside and are skipped. Tile (3, 3) is
  // valid and opens its four cells. The size is replaced as a whole, even though its 7 alone is
  // positive.
  Saves().saveData->lands = {std::make_shared<game::LandData>(50, 50),
                            std::make_shared<game::LandData>(-1, 2),
                            std::make_shared<game::LandData>(3, 3)};
  ASSERT_TRUE(Saves().SaveSaveData());
  ReloadScene();
  EXPECT_EQ(Grid().GetLevelSize(), (Vec3Int{12, 12, 0}));
  EXPECT_EQ(OpenCells(), 4);
  EXPECT_TRUE(engine.log().Contains("level size -4 x 7 is out of range"));
}

}  // namespace
