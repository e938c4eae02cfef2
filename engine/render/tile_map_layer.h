#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/vec.h"
#include "engine/render/drawable.h"
#include "engine/render/tile.h"

namespace engine {

struct CellPosition {
  int x = 0;
  int y = 0;
  friend bool operator==(CellPosition, CellPosition) = default;
};

// A layer of square tiles on a grid. Cell (0, 0) has its bottom-left corner at the object's
// position; cells are `cellSize` world units wide. Only the cells inside the camera's view
// are drawn, so a large field costs what the view shows.
class TileMapLayer : public Drawable {
 public:
  float cellSize = 1;
  Color color = Color::White();

  void SetTile(CellPosition cell, std::shared_ptr<const Tile> tile);
  // Sets many at once, as a field is laid out.
  void SetTiles(const std::vector<CellPosition>& cells,
                const std::vector<std::shared_ptr<const Tile>>& tiles);
  void ClearTile(CellPosition cell) { SetTile(cell, nullptr); }
  void ClearAllTiles();
  const Tile* GetTile(CellPosition cell) const;
  bool HasTile(CellPosition cell) const { return GetTile(cell) != nullptr; }
  size_t TileCount() const { return count_; }

  // The bits of the neighbours holding the same tile as `cell`.
  uint8_t NeighbourMask(CellPosition cell) const;
  // What `cell` shows now: the tile's choice for its neighbours.
  TileChoice ChoiceAt(CellPosition cell) const;

  Vec2 CellToWorld(CellPosition cell) const;  // the cell's centre
  CellPosition WorldToCell(Vec2 world) const;

  void Emit(DrawContext& context) override;

 private:
  struct PaletteEntry {
    std::shared_ptr<const Tile> tile;
    std::vector<int> spriteIds;  // resolved on first draw
    size_t uses = 0;
  };
  uint16_t* Slot(CellPosition cell);
  const uint16_t* Slot(CellPosition cell) const;
  void Grow(CellPosition cell);
  uint16_t PaletteIndex(const std::shared_ptr<const Tile>& tile);

  // Cells in a growing rectangle, each an index into the palette (0 = empty).
  CellPosition min_{0, 0};
  int width_ = 0;
  int height_ = 0;
  std::vector<uint16_t> cells_;
  std::vector<PaletteEntry> palette_{PaletteEntry{}};
  size_t count_ = 0;
};

}  // namespace engine
