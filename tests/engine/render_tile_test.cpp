#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/render/runtime_texture.h"
#include "engine/render/tile.h"
#include "engine/render/tile_map_layer.h"

namespace {

using namespace engine;

class TileMapTest : public ::testing::Test {
 protected:
  TileMapTest() : layer(engine.scene().CreateObject("FenceTilemap").AddComponent<TileMapLayer>()) {}

  // Fills the rectangle [x0, x1] x [y0, y1] with `tile`.
  void Fill(int x0, int y0, int x1, int y1, const std::shared_ptr<const Tile>& tile) {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x)
        layer.SetTile({x, y}, tile);
    }
  }

  Engine engine;
  TileMapLayer& layer;
};

TEST_F(TileMapTest, NeighbourMaskCountsOnlyTheSameTile) {
  auto grass = std::make_shared<RuleTile>("grass");
  auto soil = std::make_shared<Tile>("soil");
  Fill(0, 0, 2, 2, grass);
  layer.SetTile({2, 1}, soil);  // east of the centre is soil, not grass
  EXPECT_EQ(layer.NeighbourMask({1, 1}), 0xFF & ~kEast);
  EXPECT_EQ(layer.NeighbourMask({0, 0}), kNorth | kNorthEast | kEast);
  EXPECT_EQ(layer.NeighbourMask({2, 2}), kWest | kSouthWest);  // (2,1) below it is soil
  EXPECT_EQ(layer.NeighbourMask({5, 5}), 0);                   // empty cell
}

TEST_F(TileMapTest, RulesAreTriedInOrderAndTheFirstFitWins) {
  auto fence = std::make_shared<RuleTile>("fence");
  fence->AddRule("xxxxxxxx", "");             // inside the ring: nothing
  fence->AddRule(".*******", "fence_top");    // nothing to the north
  fence->AddRule("**.*****", "fence_right");  // nothing to the east
  Fill(0, 0, 4, 4, fence);
  struct Case {
    CellPosition cell;
    int sprite;  // index into Sprites(): 0 own sprite, -1 nothing
  };
  const Case cases[] = {
      {{2, 2}, -1},  // all eight around: the empty rule
      {{2, 4}, 1},   // top edge
      {{4, 2}, 2},   // right edge
      {{4, 4}, 1},   // top-right corner: both edge rules fit, the first listed wins
      {{0, 0}, 0},   // bottom-left corner: no rule fits, the tile's own sprite
  };
  for (const Case& c : cases) {
    const TileChoice choice = layer.ChoiceAt(c.cell);
    EXPECT_EQ(choice.sprite, c.sprite) << c.cell.x << "," << c.cell.y;
    EXPECT_EQ(choice.variant, layer.NeighbourMask(c.cell));
  }
  EXPECT_EQ(fence->Sprites(), (std::vector<std::string>{"fence", "fence_top", "fence_right"}));
}

TEST_F(TileMapTest, PlainTilesIgnoreTheirNeighbours) {
  auto soil = std::make_shared<Tile>("soil");
  Fill(0, 0, 2, 2, soil);
  const TileChoice choice = layer.ChoiceAt({1, 1});
  EXPECT_EQ(choice.sprite, 0);
  EXPECT_EQ(choice.variant, 0);
}

TEST_F(TileMapTest, ABrokenRuleIsRefused) {
  RuleTile tile("grass");
  EXPECT_THROW(tile.AddRule("xx", "short"), std::invalid_argument);
}

TEST_F(TileMapTest, SettingClearingAndGrowingKeepTheCount) {
  auto soil = std::make_shared<Tile>("soil");
  layer.SetTile({10, 10}, soil);
  layer.SetTile({-20, 3}, soil);  // grows the storage to the left and down
  layer.SetTile({10, 10}, soil);  // same cell again
  EXPECT_EQ(layer.TileCount(), 2u);
  EXPECT_EQ(layer.GetTile({10, 10}), soil.get());
  EXPECT_EQ(layer.GetTile({-20, 3}), soil.get());
  layer.ClearTile({10, 10});
  layer.ClearTile({99, 99});  // never set: nothing happens
  EXPECT_EQ(layer.TileCount(), 1u);
  EXPECT_FALSE(layer.HasTile({10, 10}));
  layer.ClearAllTiles();
  EXPECT_EQ(layer.TileCount(), 0u);
}

TEST_F(TileMapTest, CellsAndWorldPositionsConvertAroundTheOrigin) {
  layer.gameObject().SetPosition({-6, -6});
  layer.cellSize = 1;
  EXPECT_EQ(layer.WorldToCell({-5.5f, -5.5f}), (CellPosition{0, 0}));
  EXPECT_EQ(layer.WorldToCell({-6.01f, 0}), (CellPosition{-1, 6}));
  EXPECT_EQ(layer.CellToWorld({0, 0}), (Vec2{-5.5f, -5.5f}));
}

TEST(RuntimeTextureTest, PixelsStayInsideAndMarkTheTextureDirty) {
  RuntimeTexture texture(4, 2);
  texture.ClearDirty();
  texture.SetPixel(10, 0, Color::Black());  // outside: ignored
  EXPECT_FALSE(texture.Dirty());
  texture.SetPixel(3, 1, {1, 0.5f, 0, 0.25f});
  EXPECT_TRUE(texture.Dirty());
  const Color pixel = texture.GetPixel(3, 1);
  EXPECT_NEAR(pixel.g, 0.5f, 1.0f / 255);
  EXPECT_NEAR(pixel.a, 0.25f, 1.0f / 255);
  EXPECT_EQ(texture.GetPixel(-1, 0), Color::Clear());
  // Row 1 is the top row; bytes run from the bottom row up.
  EXPECT_EQ(texture.Bytes()[(1 * 4 + 3) * 4], 255);
}

}  // namespace
