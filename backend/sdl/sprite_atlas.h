#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <deque>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend/sdl/pixel_canvas.h"
#include "backend/sdl/procedural_art.h"

namespace engine {
class Graphics;
class Log;
}  // namespace engine

namespace backend {

// Where a sprite lies in the atlas, and its white silhouette (for hit flashes).
struct SpriteRegion {
  SDL_Texture* texture = nullptr;
  SDL_Texture* silhouette = nullptr;
  SDL_Rect rect{0, 0, 0, 0};
  // The cell's pixels (RGBA, rows top down), for renderers that draw better from copies
  // made at the size shown; and whether every one of them is opaque.
  const std::vector<uint8_t>* pixels = nullptr;
  bool opaque = false;
};

// Every sprite of data/art/sprites.json painted once into square cells of atlas pages: colour
// emoji from the emoji font, scaled down smoothly; procedural art from its recipe. A sprite is
// painted the first time it is asked for; those that do not depend on their neighbours are
// also painted a few at a time between frames, so that all are ready long before a field
// needs them. Looks of neighbour-aware sprites are painted the first time they are asked for.
class SpriteAtlas {
 public:
  SpriteAtlas(SDL_Renderer* renderer, engine::Log& log);
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  // `emojiFont`: a font file, "" to ask fontconfig, "none" for plain shapes only.
  void Load(const std::string& mapPath, const std::string& emojiFont);
  bool HasEmojiFont() const { return emoji_ != nullptr; }
  int CellSize() const { return cell_; }
  size_t DefinitionCount() const { return definitions_.size(); }

  // Paints sprites not asked for yet, for about `budgetSeconds` and one at least; false once
  // every sprite that does not depend on its neighbours is painted.
  bool PaintPending(double budgetSeconds);
  // Sprites still waiting for their turn (some of them may have been asked for already).
  size_t PendingCount() const { return pending_.size() - next_; }
  // Cells painted so far, of every sprite and look.
  size_t PaintedCount() const { return regions_.size(); }

  const SpriteRegion& Find(const std::string& name, int variant = 0);
  // The same through the engine's sprite numbers, without a string lookup per draw.
  const SpriteRegion& Find(const engine::Graphics& graphics, int spriteId, int variant);

  // Asks fontconfig for a family; empty when the match is some other family.
  static std::string FindFont(const std::string& family);

 private:
  struct Definition {
    std::string name;
    std::string emoji;
    std::string recipe;
    Palette colors;
    engine::Color color{0.8f, 0.8f, 0.8f, 1};
    float scale = 0.92f;
    engine::Vec2 offset;
    std::vector<Definition> layers;
    bool neighbourAware = false;
    // A neighbour-aware recipe drawn always with these neighbours ("links": "NE" and so on).
    int fixedMask = -1;
    int looks = 1;  // alternative looks, picked per cell
    bool Varies() const { return neighbourAware || looks > 1; }
  };
  struct Page {
    SDL_Texture* texture = nullptr;
    SDL_Texture* silhouette = nullptr;
    int used = 0;
  };

  Definition Parse(const std::string& name, const nlohmann::json& value) const;
  void PaintDefinition(const Definition& definition, int variant, int look, PixelCanvas& canvas);
  bool PaintEmoji(const Definition& definition, PixelCanvas& canvas);
  SpriteRegion Store(const PixelCanvas& canvas);
  const SpriteRegion& Unknown(const std::string& name);

  SDL_Renderer* renderer_;
  engine::Log* log_;
  TTF_Font* emoji_ = nullptr;
  int cell_ = 128;
  // Cells per side: pages are made as they fill, and a small one is quick to make.
  int pageCells_ = 8;
  std::vector<Page> pages_;
  std::deque<std::vector<uint8_t>> pixels_;
  std::map<std::string, Definition, std::less<>> definitions_;
  std::map<std::pair<std::string, int>, SpriteRegion, std::less<>> regions_;
  std::vector<const Definition*> byId_;
  std::vector<SpriteRegion> byIdRegion_;
  std::vector<int8_t> byIdState_;  // 0 unresolved, 1 plain, 2 by variant
  std::set<std::string> reportedEmoji_;
  // In the map's order; those before `next_` are painted.
  std::vector<const std::string*> pending_;
  size_t next_ = 0;
  bool clearPages_ = true;
};

}  // namespace backend
