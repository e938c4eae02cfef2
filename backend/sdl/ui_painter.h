#pragma once

#include <SDL2/SDL.h>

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

  void Paint(const engine::UiSystem& ui);
  int DrawCalls() const { return drawCalls_; }

 private:
  void Image(const engine::Image& image, const engine::Rect& rect, float scale);
  void Text(const engine::Text& text, const engine::Rect& rect, float scale);
  void Sprite(const std::string& name, SDL_FRect target, engine::Color color, bool keepAspect);
  // A filled rounded rectangle; with `ring` > 0 only its border that many pixels thick.
  void RoundedRect(SDL_FRect rect, float radius, engine::Color color, float ring = 0);
  void Clip(const engine::Rect& clip, const engine::Rect& screen);

  SDL_Renderer* renderer_;
  SpriteAtlas* atlas_;
  TextCache* texts_;
  std::vector<engine::UiSystem::DrawItem> items_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int drawCalls_ = 0;
};

}  // namespace backend
