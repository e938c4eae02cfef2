#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "backend/sdl/rounded_geometry.h"

namespace backend {

// Interface shapes (panels, cards, buttons, the sky), each drawn once and kept as a texture in its
// own colour: filling them triangle by triangle every frame is slow without a graphics card,
// and so is tinting a white texture pixel by pixel. The shape's coverage is drawn once by a
// software renderer and remembered, with the parts of it that are fully covered, so that those
// can be copied without blending and can hide whatever lies under them.
class ShapeCache {
 public:
  struct Shape {
    SDL_Texture* texture = nullptr;
    SDL_Color color{};
    int width = 0;
    int height = 0;
    // Fully covered pixels, in the texture's own coordinates; they do not overlap.
    const std::vector<SDL_Rect>* solid = nullptr;
    // The colour alone, without an alpha channel, as big as `texture`: the solid parts of a
    // see-through shape are copied from it, which the software renderer blends several times
    // faster than pixels that carry their own alpha. Made once the shape is drawn see-through.
    SDL_Texture* plain = nullptr;
  };

  explicit ShapeCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~ShapeCache();
  ShapeCache(const ShapeCache&) = delete;
  ShapeCache& operator=(const ShapeCache&) = delete;

  // The shape over `rect` (screen pixels) and, in `target`, where its texture goes; nullptr
  // when no texture can be made. With `wholePixels` the shape is moved and sized to whole
  // pixels (big panels, which keep few textures so as they slide); else it keeps its place
  // to a quarter of a pixel, as if drawn where it stands.
  const Shape* Get(const SDL_FRect& rect, float radius, float ring, SDL_Color color,
                   bool wholePixels, SDL_Rect& target);
  // Lets go of what has not been drawn for a while (panels closed, another window size).
  void EndFrame();
  // Drops every texture, for when the renderer lost their contents.
  void Forget();

 private:
  // In quarter pixels; the offset is where the shape starts within its first pixel.
  struct MaskKey {
    int width;
    int height;
    int offsetX;
    int offsetY;
    int radius;
    int ring;
    friend bool operator==(const MaskKey&, const MaskKey&) = default;
  };
  struct MaskHash {
    size_t operator()(const MaskKey& k) const {
      return (static_cast<size_t>(k.width) << 42) ^ (static_cast<size_t>(k.height) << 22) ^
             (static_cast<size_t>(k.offsetX) << 20) ^ (static_cast<size_t>(k.offsetY) << 18) ^
             (static_cast<size_t>(k.radius) << 8) ^ static_cast<size_t>(k.ring);
    }
  };
  struct Mask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
    std::vector<SDL_Rect> solid;
    long lastUsed = 0;
  };
  struct ColouredKey {
    MaskKey mask;
    uint32_t rgb;
    friend bool operator==(const ColouredKey&, const ColouredKey&) = default;
  };
  struct ColouredHash {
    size_t operator()(const ColouredKey& k) const {
      return MaskHash()(k.mask) ^ (static_cast<size_t>(k.rgb) * 0x9e3779b97f4a7c15ull);
    }
  };
  struct Coloured {
    Shape shape;
    long lastUsed = 0;
  };

  // Whether a tile of a mask is wholly outside the shape, wholly inside, or on its edge.
  enum class TileCover { kEmpty, kFull, kEdge };
  static constexpr int kTile = 16;

  bool DrawMask(const MaskKey& key, Mask& mask);
  static TileCover Cover(const SDL_FRect& rect, float radius, float ring, const SDL_Rect& tile);
  static void FindSolid(Mask& mask);
  static bool Solid(const uint8_t* alpha, int count);
  // A software renderer over a surface at least this big, kept while masks are being made.
  SDL_Renderer* Scratch(int width, int height);
  void DropScratch();

  // Masks are cheap to keep and slow to make; coloured copies of one shape come and go as a
  // button's colour fades between its states.
  static constexpr long kKeepMaskFrames = 300;
  static constexpr long kKeepColouredFrames = 30;

  SDL_Renderer* renderer_;
  RoundedGeometry geometry_;
  std::unordered_map<MaskKey, Mask, MaskHash> masks_;
  std::unordered_map<ColouredKey, Coloured, ColouredHash> coloured_;
  std::vector<uint32_t> pixels_;
  SDL_Surface* scratch_ = nullptr;
  SDL_Renderer* scratchRenderer_ = nullptr;
  bool madeMasks_ = false;
  long frame_ = 0;
};

}  // namespace backend
