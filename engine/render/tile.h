#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/color.h"

namespace engine {

// The eight neighbours of a cell as bits of a mask, clockwise from the top.
enum TileNeighbour : uint8_t {
  kNorth = 1,
  kNorthEast = 2,
  kEast = 4,
  kSouthEast = 8,
  kSouth = 16,
  kSouthWest = 32,
  kWest = 64,
  kNorthWest = 128,
};

// What a tile shows in one cell: which of its sprites, and the neighbour mask it was chosen
// from (procedural art draws its edges from the mask).
struct TileChoice {
  int sprite = 0;  // index into Sprites(); negative draws nothing
  int variant = 0;
};

// A plain tile: one sprite, whatever is around it.
class Tile {
 public:
  explicit Tile(std::string sprite, Color color = Color::White());
  virtual ~Tile() = default;

  const std::vector<std::string>& Sprites() const { return sprites_; }
  Color color;
  // Only tiles that ask for it get their neighbours looked up.
  virtual bool NeighbourAware() const { return false; }
  // `neighbours`: a TileNeighbour bit for each neighbour cell holding this same tile.
  virtual TileChoice Choose(uint8_t neighbours) const;

 protected:
  std::vector<std::string> sprites_;
};

// A tile whose look depends on which neighbours hold the same tile. Rules are tried in order;
// each says, per neighbour, whether it must be this tile, must not be, or does not matter. The
// first that fits picks its sprite; when none fits the tile's own sprite is used. Either way
// the mask goes along as the variant.
class RuleTile : public Tile {
 public:
  enum class Need : uint8_t { Any, This, NotThis };
  struct Rule {
    // Clockwise from north, as the bits of TileNeighbour.
    std::array<Need, 8> neighbours{};
    std::string sprite;  // empty: draw nothing where this rule fits
  };

  explicit RuleTile(std::string sprite, Color color = Color::White());
  void AddRule(Rule rule);
  // Parses a rule from eight characters clockwise from north: 'x' this, '.' not this,
  // '*' either. "x.x.x.x." is a cell with neighbours exactly north, east, south and west.
  void AddRule(std::string_view pattern, std::string sprite);

  bool NeighbourAware() const override { return true; }
  TileChoice Choose(uint8_t neighbours) const override;

 private:
  struct Compiled {
    uint8_t mustSet;
    uint8_t mustClear;
    int sprite;
  };
  std::vector<Compiled> rules_;
};

}  // namespace engine
