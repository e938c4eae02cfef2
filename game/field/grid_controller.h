#pragma once

#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/vec.h"
#include "engine/math/vec_int.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/template.h"

namespace engine {
class Tile;
class TileMapLayer;
}  // namespace engine

namespace game {

class LabelsController;
class LandBuyLabel;
class MoneyComponent;

// The field: a rectangle of one-unit land tiles centred on the origin, each split into 2 x 2
// cells of half a unit. Owns the cell table, converts between world, cell and tile positions
// for the whole game, sells land and saves the opened tiles.
class GridController : public engine::Behaviour {
 public:
  struct GridObject {
    bool sand = false;  // open soil
  };

  static constexpr engine::Vec3Int kNoTile{0, 0, 1};
  static constexpr engine::Vec3Int kNewGameLevelSize{12, 12, 0};
  static constexpr engine::Vec2Int kNewGameStartSize{4, 4};
  // The largest level a save may ask for, in tiles each way.
  static constexpr int kMaxLevelSize = 1024;

  GridController();

  engine::TileMapLayer* grassTileMap = nullptr;
  engine::TileMapLayer* sandTileMap = nullptr;
  engine::TileMapLayer* fenceTileMap = nullptr;
  // Grass and fence choose their look from their neighbours.
  std::shared_ptr<const engine::Tile> grassTile;
  std::shared_ptr<const engine::Tile> sandTile;
  std::shared_ptr<const engine::Tile> fenceTile;
  // Built into each row of the field, as parent of what is planted there.
  engine::Template plantsMaskPrefab;
  engine::GameObject* plantsMasksParent = nullptr;
  std::vector<engine::GameObject*> masks;
  MoneyComponent* moneyComponent = nullptr;
  LandBuyLabel* landBuyLabel = nullptr;
  LabelsController* labelsController = nullptr;
  float gridSize = 0.5f;
  int tileUnlockCost = 1000;
  // The tile pressed once for purchase; kNoTile for none.
  engine::Vec3Int tileClickPosition = kNoTile;
  engine::Event<> onUnlockedLand;

  // Coordinates
  engine::Vec2Int GetGridPosition(engine::Vec3 position) const;
  bool InGridBounds(engine::Vec2Int cell) const { return InGridBounds(cell.x, cell.y); }
  bool InGridBounds(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
  engine::Vec3 GetWorldPositionGrid(engine::Vec2Int cell) const;
  engine::Vec3 SnapToGrid(engine::Vec3 position) const;
  engine::Vec3Int GetTilePosition(engine::Vec3 position) const;
  engine::Vec3Int GetTilePositionWithGrid(engine::Vec2Int cell) const;
  engine::Vec3Int GetTileMapPositionTile(engine::Vec3Int tile) const;
  engine::Vec3 GetWorldPositionOfTile(engine::Vec3Int tile) const;
  engine::Vec3 GetWorldPositionOfTileWithGrid(engine::Vec2Int cell) const;
  // Cells outside the grid are not soil.
  bool GridIsSand(engine::Vec2Int cell) const;
  bool GridIsSand(engine::Vec3 position) const;
  engine::Vec3Int GetLevelSize() const { return levelSize_; }
  void SetLevelSize(engine::Vec3Int size);
  // The grid's size in cells.
  engine::Vec2Int GetGridSize() const { return {width_, height_}; }
  engine::GameObject* GetPlantMaskParent(int y) const;

  // Field building and land
  void CreateGrid(engine::Vec3Int levelSize, engine::Vec2Int startSize);
  void SetTileMapTiles();
  // Opens, or starts buying, the tile under a world position.
  void MakeSand(engine::Vec3 position, bool free);
  void MakeTileSand(engine::Vec3Int tile, engine::Vec2Int cell);
  // The centre of the cell's tile; pointing at another tile cancels a pending purchase.
  engine::Vec3 HoverTile(engine::Vec2Int cell);
  void EndHoverTile();

  // Opened tiles, in the order the save stores them.
  std::vector<engine::Vec2Int> SandTiles() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Load();
  void OnSave();
  GridObject& Cell(int x, int y) { return grid_[static_cast<size_t>(x) * height_ + y]; }
  const GridObject& Cell(int x, int y) const { return grid_[static_cast<size_t>(x) * height_ + y]; }
  void HidePriceLabel();

  engine::Vec3Int levelSize_{};
  int width_ = 0;
  int height_ = 0;
  std::vector<GridObject> grid_;
};

}  // namespace game
