/*
 * Keeps the field as a table of cells, each open land or not, and mirrors it in the grass, soil
 * and fence tile maps. Two cells each way form a tile, and land opens a whole tile at a time, so
 * the four cells of a tile agree. Cells and tiles count from 0 at the low corner, while world and
 * tile map positions are centred on the origin. Start calls Load, which builds the grid and opens
 * the saved land, MakeSand later opens more, and OnSave writes the size and the open tiles.
 */
#include "game/field/grid_controller.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/render/tile.h"
#include "engine/render/tile_map_layer.h"
#include "game/core/game_controller.h"
#include "game/core/money_component.h"
#include "game/core/start_order.h"
#include "game/field/plants_mask.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/labels/labels_controller.h"
#include "game/presentation/hud/land_buy_label.h"

namespace game {

namespace {
// Toward zero, then one further down for negatives: -0.5 gives -1, and -1.0 gives -2.
int TileAxis(float v) {
  const int t = static_cast<int>(v);
  return v < 0 ? t - 1 : t;
}
}  // namespace

GridController::GridController() {
  SetStartOrder(start_order::kGrid);
  plantsMaskPrefab = {"PlantsMask",
                      [](engine::GameObject& root) { root.AddComponent<PlantsMask>(); }};
  grassTile = std::make_shared<engine::RuleTile>("grass");
  sandTile = std::make_shared<engine::Tile>("soil");
  fenceTile = std::make_shared<engine::RuleTile>("fence");
}

namespace {
engine::TileMapLayer* Layer(engine::Scene& scene, const char* name) {
  auto* object = scene.Find(name);
  return object ? object->GetComponent<engine::TileMapLayer>() : nullptr;
}
}  // namespace

void GridController::Awake() {
  grassTileMap = Layer(scene(), "GrassTilemap");
  sandTileMap = Layer(scene(), "SandTilemap");
  fenceTileMap = Layer(scene(), "FenceTilemap");
  plantsMasksParent = scene().Find("PlantsMasks");
  if (auto* components = scene().Find("GameComponents"))
    moneyComponent = components->GetComponent<MoneyComponent>();
  if (auto* label = scene().Find("LandBuyLabel"))
    landBuyLabel = label->GetComponent<LandBuyLabel>();
  labelsController = gameObject().GetComponent<LabelsController>();
  if (auto* saves = SaveLoadController::instance)
    ListenWhileEnabled(saves->OnSave, [this] { OnSave(); });
}

void GridController::Start() {
  Load();
}

engine::Vec2Int GridController::GetGridPosition(engine::Vec3 p) const {
  // Floor keeps cells left of the origin right: with gridSize 0.5 and width 40, x = -0.3 gives
  // floor(-0.6 + 20) = 19. A point outside the field gives a cell outside the table, so check
  // InGridBounds before reading it.
  return {static_cast<int>(std::floor(p.x / gridSize + width_ * 0.5f)),
          static_cast<int>(std::floor(p.y / gridSize + height_ * 0.5f))};
}

engine::Vec3 GridController::GetWorldPositionGrid(engine::Vec2Int cell) const {
  const float gs = gridSize;
  // The centre of the cell: with the same sizes, cell 19 gives 9.5 - 10 + 0.25 = -0.25. CreateGrid
  // makes width and height multiples of 4, so halving them loses nothing.
  return {gs * cell.x - gs * (width_ / 2) + gs * 0.5f, gs * cell.y - gs * (height_ / 2) + gs * 0.5f,
          0};
}

engine::Vec3 GridController::SnapToGrid(engine::Vec3 position) const {
  return GetWorldPositionGrid(GetGridPosition(position));
}

engine::Vec3Int GridController::GetTilePosition(engine::Vec3 p) const {
  return {TileAxis(p.x) + levelSize_.x / 2, TileAxis(p.y) + levelSize_.y / 2, 0};
}

engine::Vec3Int GridController::GetTilePositionWithGrid(engine::Vec2Int cell) const {
  // Cells 18 and 19 both give tile 9. This holds for cells from 0 up, as the division rounds
  // toward zero.
  return {cell.x / 2, cell.y / 2, 0};
}

engine::Vec3Int GridController::GetTileMapPositionTile(engine::Vec3Int tile) const {
  // Shifts the tile so that the middle of the level is at 0: tile 9 of 20 becomes -1.
  return {tile.x - levelSize_.x / 2, tile.y - levelSize_.y / 2, 0};
}

engine::Vec3 GridController::GetWorldPositionOfTile(engine::Vec3Int tile) const {
  // A tile is one unit wide here, so half a unit more than the map position is its centre: tile 9
  // of 20 gives -0.5.
  return {tile.x - levelSize_.x / 2 + 0.5f, tile.y - levelSize_.y / 2 + 0.5f, 0};
}

engine::Vec3 GridController::GetWorldPositionOfTileWithGrid(engine::Vec2Int cell) const {
  return GetWorldPositionOfTile(GetTilePositionWithGrid(cell));
}

bool GridController::GridIsSand(engine::Vec2Int cell) const {
  return InGridBounds(cell) && Cell(cell.x, cell.y).sand;
}

bool GridController::GridIsSand(engine::Vec3 position) const {
  return GridIsSand(GetGridPosition(position));
}

void GridController::SetLevelSize(engine::Vec3Int size) {
  levelSize_ = size;
  GameController::levelBounds.extents = {size.x * 0.5f, size.y * 0.5f, size.z * 0.5f};
}

engine::GameObject* GridController::GetPlantMaskParent(int y) const {
  if (y < 0 || y >= static_cast<int>(masks.size())) return nullptr;
  return masks[y];
}

// levelSize counts tiles and startSize counts cells; both are rounded up to even numbers. The
// earlier cells and row masks are replaced, so opened land is lost and has to be opened again
// afterwards, as Load does.
void GridController::CreateGrid(engine::Vec3Int levelSize, engine::Vec2Int startSize) {
  // Whole tiles, and a level of an even number of tiles each way.
  const int gw = 2 * levelSize.x + (levelSize.x % 2 != 0 ? 2 : 0);
  const int gh = 2 * levelSize.y + (levelSize.y % 2 != 0 ? 2 : 0);
  const int sx = startSize.x + (startSize.x % 2 != 0 ? 1 : 0);
  const int sy = startSize.y + (startSize.y % 2 != 0 ? 1 : 0);
  width_ = gw;
  height_ = gh;
  SetLevelSize({gw / 2, gh / 2, 0});

  // The start area is centred and begins on a tile boundary.
  const int mx = (gw - sx) / 2 + (sx % 4 != 0 ? 1 : 0);
  // With 40 cells and a start of 6, (40 - 6) / 2 = 17 is odd and would split a tile, so 1 is
  // added; a start of 8 gives 16 and needs nothing.
  const int my = (gh - sy) / 2 + (sy % 4 != 0 ? 1 : 0);
  grid_.assign(static_cast<size_t>(gw) * gh, GridObject{});
  for (int x = mx; x < mx + sx && x < gw; ++x) {
    for (int y = my; y < my + sy && y < gh; ++y)
      Cell(x, y).sand = true;
  }

  for (auto* mask : masks) {
    if (mask) mask->Destroy();
  }
  masks.assign(gh, nullptr);
  const float gs = gridSize;
  for (int y = 0; y < gh; ++y) {
    engine::GameObject& mask =
        scene().Instantiate(plantsMaskPrefab, plantsMasksParent,
                            {0, gs * y - gs * gh * 0.5f + gs * 0.5f, 0}, engine::Rotation{});
    mask.SetName("Plants Row " + std::to_string(y));
    // The mask spans the row; its object keeps scale 1, as the things planted in it do.
    if (auto* rowMask = mask.GetComponent<PlantsMask>()) rowMask->width = gw * gs;
    masks[y] = &mask;
  }
  // Needs the finished cell table, from which it chooses soil or grass.
  SetTileMapTiles();
}

void GridController::SetTileMapTiles() {
  std::vector<engine::CellPosition> grass, sand, fence;
  const int gw = width_;
  const int gh = height_;
  // The field and a margin of four tiles around it.
  for (int i = -8; i < gw + 8; i += 2) {
    for (int j = -8; j < gh + 8; j += 2) {
      const engine::CellPosition at{i / 2 - gw / 4, j / 2 - gh / 4};
      // One cell speaks for its tile, since all four open together. Margin tiles are out of bounds
      // and become grass.
      if (InGridBounds(i, j) && Cell(i, j).sand) {
        sand.push_back(at);
      } else {
        grass.push_back(at);
      }
      // The fence rings the field one tile out. Only the ring holds fence tiles: the fence's
      // art links each post to its fence neighbours, and posts inside would pull it inward.
      const bool ring = (i == -2 || i == gw) && j >= -2 && j <= gh;
      const bool ends = (j == -2 || j == gh) && i >= -2 && i <= gw;
      if (ring || ends) fence.push_back(at);
    }
  }
  const auto fill = [](engine::TileMapLayer* layer, const std::vector<engine::CellPosition>& cells,
                       const std::shared_ptr<const engine::Tile>& tile) {
    if (!layer) return;
    // Clearing first removes tiles of an earlier, larger field that the new list does not cover.
    layer->ClearAllTiles();
    layer->SetTiles(cells, std::vector<std::shared_ptr<const engine::Tile>>(cells.size(), tile));
  };
  fill(sandTileMap, sand, sandTile);
  fill(grassTileMap, grass, grassTile);
  fill(fenceTileMap, fence, fenceTile);
}

// Opens the cells by cell and repaints the maps by tile, so both arguments must name the same
// tile. A cell x of 7 gives x0 = 6, and columns 6 and 7 open.
void GridController::MakeTileSand(engine::Vec3Int tile, engine::Vec2Int cell) {
  const int x0 = 2 * (cell.x / 2);
  const int y0 = 2 * (cell.y / 2);
  for (int x = x0; x < x0 + 2; ++x) {
    for (int y = y0; y < y0 + 2; ++y) {
      if (InGridBounds(x, y)) Cell(x, y).sand = true;
    }
  }
  const engine::Vec3Int at = GetTileMapPositionTile(tile);
  if (grassTileMap) grassTileMap->ClearTile({at.x, at.y});
  if (sandTileMap) sandTileMap->SetTile({at.x, at.y}, sandTile);
}

void GridController::MakeSand(engine::Vec3 position, bool free) {
  const engine::Vec2Int cell = GetGridPosition(position);
  // Land already open ends here, so it is not paid for twice.
  if (!InGridBounds(cell) || Cell(cell.x, cell.y).sand) return;
  // The tile of the cell: the cell table and the tile maps must open the same tile, also where
  // the position lies exactly on a tile edge left of or below the origin.
  const engine::Vec3Int tile = GetTilePositionWithGrid(cell);
  if (free) {
    MakeTileSand(tile, cell);
    HidePriceLabel();
  } else {
    // The first call for a tile shows its price and remembers the tile; a second call for the same
    // tile goes on to buy it.
    if (tile != tileClickPosition) {
      tileClickPosition = tile;
      if (landBuyLabel)
        landBuyLabel->ShowLabel(std::to_string(tileUnlockCost), GetWorldPositionOfTile(tile));
      return;
    }
    // The tile stays remembered when the money is short, so another click on it comes straight
    // back to this test.
    if (!moneyComponent || !moneyComponent->HasMoney(static_cast<uint64_t>(tileUnlockCost))) {
      if (labelsController) labelsController->ShowNotEnoughCoinsLabel(position);
      return;
    }
    MakeTileSand(tile, cell);
    HidePriceLabel();
    moneyComponent->ReduceMoney(static_cast<uint64_t>(tileUnlockCost));
    if (labelsController) labelsController->ShowCoinLabel(tileUnlockCost, position);
  }
  onUnlockedLand.Raise();
}

engine::Vec3 GridController::HoverTile(engine::Vec2Int cell) {
  const engine::Vec3Int tile = GetTilePositionWithGrid(cell);
  // Moving to another tile forgets the chosen one, so its price has to be shown again before it
  // can be bought.
  if (tile != tileClickPosition) {
    tileClickPosition = kNoTile;
    HidePriceLabel();
  }
  return GetWorldPositionOfTile(tile);
}

void GridController::EndHoverTile() {
  HidePriceLabel();
  tileClickPosition = kNoTile;
}

void GridController::HidePriceLabel() {
  if (landBuyLabel) landBuyLabel->HideLabel();
}

std::vector<engine::Vec2Int> GridController::SandTiles() const {
  std::vector<engine::Vec2Int> tiles;
  // Steps by two cells, so that each open tile is listed once, in tile numbers.
  for (int x = 0; x < width_; x += 2) {
    for (int y = 0; y < height_; y += 2) {
      if (Cell(x, y).sand) tiles.push_back({x / 2, y / 2});
    }
  }
  return tiles;
}

void GridController::Load() {
  auto* saves = SaveLoadController::instance;
  if (!saves || saves->saveData->newSave) {
    CreateGrid(kNewGameLevelSize, kNewGameStartSize);
    return;
  }
  const SaveData& record = *saves->saveData;
  engine::Vec3Int size{record.levelSizeX, record.levelSizeY, 0};
  // A save with no size at all takes the new-game size without an error in the log.
  if (size.x == 0 && size.y == 0) size = kNewGameLevelSize;
  if (size.x <= 0 || size.y <= 0 || size.x > kMaxLevelSize || size.y > kMaxLevelSize) {
    // Only a damaged save gets here; a field of the new-game size is better than none.
    engine().log().Error("Saved level size " + std::to_string(size.x) + " x " +
                         std::to_string(size.y) + " is out of range; using " +
                         std::to_string(kNewGameLevelSize.x) + " x " +
                         std::to_string(kNewGameLevelSize.y));
    size = kNewGameLevelSize;
  }
  SetLevelSize(size);
  // No start area is asked for, because OnSave lists every open tile, the start area's among them,
  // and the loop below opens those.
  CreateGrid(size, {0, 0});
  for (const auto& land : record.lands) {
    if (!land) continue;
    const engine::Vec2Int cell{2 * land->tilePositionX, 2 * land->tilePositionY};
    // A damaged save may name tiles outside the field; those open nothing.
    if (!InGridBounds(cell)) continue;
    MakeTileSand(land->GetTilePosition(), cell);
  }
}

void GridController::OnSave() {
  auto* saves = SaveLoadController::instance;
  if (!saves) return;
  SaveData::List<LandData> lands;
  for (const auto& tile : SandTiles())
    lands.push_back(std::make_shared<LandData>(tile.x, tile.y));
  // The rounded size is saved, so an even-sized level keeps its size through later loads.
  saves->saveData->SetLevelSize(levelSize_);
  saves->saveData->lands = std::move(lands);
}

}  // namespace game
