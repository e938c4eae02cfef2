/*
 * Stores tiles as a rectangle of palette indices that grows to cover what is laid, with 0 for an
 * empty cell. min_ is the rectangle's lowest cell, and rows follow one another upwards. SetTile
 * keeps the cells, the palette's use counts and count_ in step, so that unused entries can be
 * taken over by new tiles. Emit walks the visible part, lets each tile choose its look and adds
 * one quad per shown cell.
 */
#include "engine/render/tile_map_layer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/render/draw_context.h"
#include "engine/render/graphics.h"
#include "engine/scene/game_object.h"

namespace engine {

namespace {
// A steady number in [0, 256) per cell.
int CellNumber(int x, int y) {
  // Unsigned arithmetic wraps, so negative cells and overflowing products are well defined.
  uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return static_cast<int>((h >> 15) & 0xFF);
}

// Entry i belongs to bit 1 << i of TileNeighbour: entry 2 is east, and kEast is 4. Both orders
// must change together.
constexpr CellPosition kNeighbourOffsets[8] = {{0, 1},  {1, 1},   {1, 0},  {1, -1},
                                               {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
}  // namespace

uint16_t* TileMapLayer::Slot(CellPosition cell) {
  // With min_ at (-8, 0) and a width of 20, cell (-3, 2) becomes column 5 of row 2, index 45.
  const int x = cell.x - min_.x;
  const int y = cell.y - min_.y;
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
  return &cells_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

const uint16_t* TileMapLayer::Slot(CellPosition cell) const {
  // Shares the lookup above; the cast does no harm because the result is const again.
  return const_cast<TileMapLayer*>(this)->Slot(cell);
}

// Enlarges the rectangle to take in the cell and moves the old contents over. Pointers from Slot
// are invalid afterwards.
void TileMapLayer::Grow(CellPosition cell) {
  if (width_ == 0) {
    min_ = cell;
    width_ = height_ = 1;
    cells_.assign(1, 0);
    return;
  }
  // Grow with slack so that laying a field out cell by cell does not copy for every cell.
  const int minX = std::min(min_.x, cell.x - (cell.x < min_.x ? 8 : 0));
  const int minY = std::min(min_.y, cell.y - (cell.y < min_.y ? 8 : 0));
  // Maxima are exclusive, hence the + 1. A single cell at x 0 that grows to reach x 1 ends at 1 +
  // 1 + 8 = 10, while reaching x -1 moves the minimum to -9.
  const int maxX = std::max(min_.x + width_, cell.x + 1 + (cell.x >= min_.x + width_ ? 8 : 0));
  const int maxY = std::max(min_.y + height_, cell.y + 1 + (cell.y >= min_.y + height_ ? 8 : 0));
  std::vector<uint16_t> grown(static_cast<size_t>(maxX - minX) * static_cast<size_t>(maxY - minY),
                              0);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // Old cells shift by the distance the corner moved: from 0 to -9 puts column 0 at column 9.
      grown[static_cast<size_t>(y + min_.y - minY) * static_cast<size_t>(maxX - minX) +
            static_cast<size_t>(x + min_.x - minX)] =
          cells_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    }
  }
  cells_ = std::move(grown);
  min_ = {minX, minY};
  width_ = maxX - minX;
  height_ = maxY - minY;
}

// Finds or makes the entry for a tile, compared by pointer, so two equal tiles in separate objects
// count as different kinds. The use count is left to the caller.
uint16_t TileMapLayer::PaletteIndex(const std::shared_ptr<const Tile>& tile) {
  // Starts at 1 because index 0 stands for an empty cell.
  for (size_t i = 1; i < palette_.size(); ++i) {
    if (palette_[i].tile == tile) return static_cast<uint16_t>(i);
  }
  // Reuse an entry no cell points at any more before growing.
  for (size_t i = 1; i < palette_.size(); ++i) {
    if (palette_[i].uses == 0) {
      // Replaces the whole entry, so the old tile's cached sprite ids go with it.
      palette_[i] = {tile, {}, 0};
      return static_cast<uint16_t>(i);
    }
  }
  // Cells store 16-bit indices, so the palette must stay within their range.
  if (palette_.size() >= 0xFFFF) throw std::length_error("too many kinds of tile in one layer");
  palette_.push_back({tile, {}, 0});
  return static_cast<uint16_t>(palette_.size() - 1);
}

void TileMapLayer::SetTile(CellPosition cell, std::shared_ptr<const Tile> tile) {
  uint16_t* slot = Slot(cell);
  if (!slot) {
    // Clearing a cell outside the rectangle changes nothing, so it need not grow.
    if (!tile) return;
    Grow(cell);
    // Grow has replaced the storage, so the slot is looked up afresh.
    slot = Slot(cell);
  }
  if (*slot != 0) {
    // The old tile is released before the new one is looked up, so if this was its last cell its
    // entry can be reused at once.
    --palette_[*slot].uses;
    --count_;
  }
  *slot = tile ? PaletteIndex(tile) : 0;
  if (*slot != 0) {
    ++palette_[*slot].uses;
    ++count_;
  }
}

void TileMapLayer::SetTiles(const std::vector<CellPosition>& cells,
                            const std::vector<std::shared_ptr<const Tile>>& tiles) {
  if (cells.size() != tiles.size()) throw std::invalid_argument("one tile per cell");
  if (!cells.empty()) {
    // Size the rectangle once for the whole batch.
    CellPosition low = cells.front();
    CellPosition high = cells.front();
    for (CellPosition c : cells) {
      // The corners need not be cells of the batch: (5, 0) and (0, 5) give (0, 0) and (5, 5). A
      // rectangle holding both corners holds every cell between them.
      low = {std::min(low.x, c.x), std::min(low.y, c.y)};
      high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    if (!Slot(low)) Grow(low);
    if (!Slot(high)) Grow(high);
  }
  for (size_t i = 0; i < cells.size(); ++i)
    SetTile(cells[i], tiles[i]);
}

void TileMapLayer::ClearAllTiles() {
  std::fill(cells_.begin(), cells_.end(), 0);
  // Entry 0 stays as the placeholder for empty cells. The rectangle keeps its size, so laying the
  // same area again does not grow it.
  palette_.resize(1);
  count_ = 0;
}

const Tile* TileMapLayer::GetTile(CellPosition cell) const {
  const uint16_t* slot = Slot(cell);
  return slot && *slot ? palette_[*slot].tile.get() : nullptr;
}

uint8_t TileMapLayer::NeighbourMask(CellPosition cell) const {
  const uint16_t* slot = Slot(cell);
  if (!slot || !*slot) return 0;
  uint8_t mask = 0;
  for (int i = 0; i < 8; ++i) {
    const uint16_t* other =
        Slot({cell.x + kNeighbourOffsets[i].x, cell.y + kNeighbourOffsets[i].y});
    // Equal indices mean the same tile because the palette has one entry per tile. Neighbours
    // beyond the rectangle count as different.
    if (other && *other == *slot) mask |= static_cast<uint8_t>(1 << i);
  }
  return mask;
}

TileChoice TileMapLayer::ChoiceAt(CellPosition cell) const {
  const Tile* tile = GetTile(cell);
  if (!tile) return {-1, 0};
  return tile->Choose(tile->NeighbourAware() ? NeighbourMask(cell) : 0);
}

Vec2 TileMapLayer::CellToWorld(CellPosition cell) const {
  const Vec3 origin = gameObject().Position();
  // The half puts the point at the cell's centre: with cell size 1 and the object at 0, cell 2
  // gives 2.5.
  return {origin.x + (static_cast<float>(cell.x) + 0.5f) * cellSize,
          origin.y + (static_cast<float>(cell.y) + 0.5f) * cellSize};
}

CellPosition TileMapLayer::WorldToCell(Vec2 world) const {
  const Vec3 origin = gameObject().Position();
  // Rounds down where a plain cast would round towards zero: -0.25 belongs to cell -1, not 0.
  // cellSize must not be 0.
  return {static_cast<int>(std::floor((world.x - origin.x) / cellSize)),
          static_cast<int>(std::floor((world.y - origin.y) / cellSize))};
}

void TileMapLayer::Emit(DrawContext& context) {
  if (count_ == 0 || cellSize <= 0) return;
  const Bounds view = context.View();
  const CellPosition low = WorldToCell(view.Min().XY());
  const CellPosition high = WorldToCell(view.Max().XY());
  // Clipping the view to the rectangle bounds the work and means Slot cannot return null in the
  // loops. With no overlap the ranges are empty and nothing is drawn.
  const int x0 = std::max(low.x, min_.x);
  const int x1 = std::min(high.x, min_.x + width_ - 1);
  const int y0 = std::max(low.y, min_.y);
  const int y1 = std::min(high.y, min_.y + height_ - 1);
  // Top rows first, so that what stands up from a lower row overlaps the row above it.
  for (int y = y1; y >= y0; --y) {
    for (int x = x0; x <= x1; ++x) {
      const uint16_t index = *Slot({x, y});
      if (!index) continue;
      PaletteEntry& entry = palette_[index];
      // Chosen anew on each draw, so changing a neighbour needs no update of the cells around it.
      const TileChoice choice =
          entry.tile->Choose(entry.tile->NeighbourAware() ? NeighbourMask({x, y}) : 0);
      if (choice.sprite < 0) continue;
      // Looked up once per palette entry, so a tile must have all its sprites before a layer first
      // draws it.
      if (entry.spriteIds.empty()) {
        for (const std::string& name : entry.tile->Sprites()) {
          entry.spriteIds.push_back(context.graphics().SpriteId(name));
        }
      }
      WorldQuad quad;
      quad.position = CellToWorld({x, y});
      quad.size = {cellSize, cellSize};
      DrawItem* item = context.AddQuad(quad);
      if (!item) continue;
      item->sprite = entry.spriteIds[static_cast<size_t>(choice.sprite)];
      // The low byte carries the neighbour mask and the next one the cell's steady number: mask 85
      // and number 3 give 853.
      item->variant = choice.variant | (CellNumber(x, y) << 8);
      item->color = color * entry.tile->color * context.Tint();
    }
  }
}

}  // namespace engine
