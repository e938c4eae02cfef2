#pragma once

#include <SDL2/SDL.h>

#include <vector>

#include "backend/sdl/rect_set.h"
#include "backend/sdl/rounded_geometry.h"
#include "backend/sdl/scaled_copies.h"
#include "backend/sdl/shape_cache.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_system.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace backend {

class FrameRecorder;
class SpriteAtlas;
class TextCache;

// Draws the interface over the world: panels as rounded, softly edged shapes (or rings),
// sprites fitted into their rectangles, and texts line by line with their inline icons and
// each word or letter at the place its effect moved it to. Without a graphics card every
// blended pixel counts: plain shapes are copied in their own colour, their solid parts without
// blending, and what a later solid shape covers (the sky under the hills, a card's shadow
// under the card) is not drawn at all; with the software renderer, sprites and texts are
// drawn from copies made at the size and in the colour shown.
class UiPainter {
 public:
  UiPainter(SDL_Renderer* renderer, FrameRecorder& recorder, SpriteAtlas& atlas, TextCache& texts);
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // A frame draws two layers: the canvases under the world (`behindWorld`), then the others.
  // Each is worked out by Plan and drawn by Draw; after planning the upper layer,
  // CoversScreen says whether anything under it would show at all.
  void BeginFrame();
  void Plan(const engine::UiSystem& ui, bool behindWorld = false);
  bool CoversScreen() const { return layers_[0].coversScreen; }
  void Draw(const engine::UiSystem& ui, bool behindWorld = false);
  void EndFrame();
  // Copies and fills of this frame, both layers.
  int DrawCalls() const { return drawCalls_; }
  // Pixels this frame blended over what was there (copies without blending not counted).
  long BlendedPixels() const { return blendedPixels_; }
  // Drops the shapes drawn into textures, for when the renderer lost their contents.
  void ForgetShapes() { shapes_.Forget(); }

 private:
  // What one draw item will do, worked out before anything is drawn, so that each shape
  // knows what the items after it cover.
  struct ItemPlan {
    bool draw = false;
    const ShapeCache::Shape* shape = nullptr;  // a plain shape, else drawn as it comes
    SDL_Rect target{};                         // where the shape's texture goes
    SDL_Rect clip{};
    Uint8 alpha = 255;
    int firstCover = 0;  // its solid parts on screen, in covers_
    int coverCount = 0;
  };
  void PlanShape(const engine::UiSystem::DrawItem& item, float scale, ItemPlan& plan);
  void DrawShape(size_t index);
  void Image(const engine::Image& image, const engine::Rect& rect, float scale);
  void Text(const engine::Text& text, const engine::Rect& rect, float scale);
  void Sprite(const std::string& name, SDL_FRect target, engine::Color color, bool keepAspect);
  // Draws a copy made at the shown size and colour (software renderer only); false when
  // there is none to draw from.
  bool CopyAsShown(uint64_t owner, SDL_Surface* source, const SDL_Rect& from,
                   const SDL_FRect& target, SDL_Color color);
  // A filled rounded rectangle; with `ring` > 0 only its border that many pixels thick.
  void RoundedRect(SDL_FRect rect, float radius, engine::Color color, float ring = 0);
  void Clip(const SDL_Rect& clip);

  SDL_Renderer* renderer_;
  FrameRecorder* recorder_;
  SpriteAtlas* atlas_;
  TextCache* texts_;
  // The upper layer and the one under the world, each planned once a frame.
  struct Layer {
    std::vector<engine::UiSystem::DrawItem> items;
    std::vector<ItemPlan> plans;
    std::vector<SDL_Rect> covers;
    bool coversScreen = false;
  };
  Layer layers_[2];
  Layer* layer_ = &layers_[0];
  RectSet visible_;
  RectSet part_;
  RectSet inside_;
  RoundedGeometry geometry_;
  ShapeCache shapes_;
  ScaledCopies copies_;
  bool software_ = false;
  SDL_Rect screen_{};
  int drawCalls_ = 0;
  long blendedPixels_ = 0;

  static constexpr float kWholePixelArea = 96 * 96;
};

}  // namespace backend
