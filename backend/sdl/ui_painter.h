#pragma once

#include <SDL2/SDL.h>

#include <unordered_map>
#include <vector>

#include "engine/ui/rect.h"
#include "engine/ui/ui_system.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace backend {

class SpriteAtlas;
class TextCache;

// Draws the interface over the world: panels as rounded, softly edged shapes (or rings),
// sprites fitted into their rectangles, and texts line by line with their inline icons and
// each word or letter at the place its effect moved it to.
class UiPainter {
 public:
  UiPainter(SDL_Renderer* renderer, SpriteAtlas& atlas, TextCache& texts);
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  void Paint(const engine::UiSystem& ui);
  // The canvases drawn under the world, or the others.
  void Paint(const engine::UiSystem& ui, bool behindWorld);
  int DrawCalls() const { return drawCalls_; }
  // Drops the shapes drawn into textures, for when the renderer lost their contents.
  void ForgetShapes();

 private:
  void PaintItems(const engine::UiSystem& ui);
  void Image(const engine::Image& image, const engine::Rect& rect, float scale);
  void Text(const engine::Text& text, const engine::Rect& rect, float scale);
  void Sprite(const std::string& name, SDL_FRect target, engine::Color color, bool keepAspect);
  // A filled rounded rectangle; with `ring` > 0 only its border that many pixels thick.
  void RoundedRect(SDL_FRect rect, float radius, engine::Color color, float ring = 0);
  // Big shapes (panels, cards) are drawn once into a texture of their own and then copied:
  // filling them triangle by triangle every frame is slow without a graphics card.
  bool CachedRoundedRect(SDL_FRect rect, float radius, engine::Color color, float ring);
  void RoundedGeometry(SDL_FRect rect, float radius, SDL_Color solid, float ring);
  void Clip(const engine::Rect& clip, const engine::Rect& screen);

  SDL_Renderer* renderer_;
  SpriteAtlas* atlas_;
  TextCache* texts_;
  std::vector<engine::UiSystem::DrawItem> items_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int drawCalls_ = 0;

  static constexpr float kCachedShapeArea = 96 * 96;
  static constexpr long kKeepShapeFrames = 300;
  struct ShapeKey {
    int width;
    int height;
    int radius;  // quarter pixels
    int ring;    // quarter pixels
    friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
  };
  struct ShapeHash {
    size_t operator()(const ShapeKey& k) const {
      return (static_cast<size_t>(k.width) << 40) ^ (static_cast<size_t>(k.height) << 20) ^
             (static_cast<size_t>(k.radius) << 8) ^ static_cast<size_t>(k.ring);
    }
  };
  struct Shape {
    SDL_Texture* texture = nullptr;
    long lastUsed = 0;
  };
  std::unordered_map<ShapeKey, Shape, ShapeHash> shapes_;
  long frame_ = 0;
};

}  // namespace backend
