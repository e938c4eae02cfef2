#include "backend/sdl/ui_painter.h"

#include <algorithm>
#include <cmath>

#include "backend/sdl/sprite_atlas.h"
#include "backend/sdl/text_cache.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace backend {

namespace {

constexpr float kPi = 3.14159265f;
// Corner segments: about one per three pixels of radius, so big hills stay round too.
int CornerSteps(float radius) {
  return std::clamp(static_cast<int>(radius / 3), 4, 32);
}
// Width of the soft edge that stands in for anti-aliasing.
constexpr float kFeather = 1.2f;

SDL_Color ToSdl(engine::Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// The outline of a rounded rectangle, clockwise from the top-left corner's start.
// Every outline of one shape uses the same step count, so that bands join point to point.
void Outline(SDL_FRect r, float radius, int steps, std::vector<SDL_FPoint>& out) {
  out.clear();
  radius = std::max(0.0f, std::min({radius, r.w * 0.5f, r.h * 0.5f}));
  const SDL_FPoint centres[4] = {{r.x + radius, r.y + radius},
                                 {r.x + r.w - radius, r.y + radius},
                                 {r.x + r.w - radius, r.y + r.h - radius},
                                 {r.x + radius, r.y + r.h - radius}};
  for (int corner = 0; corner < 4; ++corner) {
    const float start = kPi + corner * kPi * 0.5f;
    for (int i = 0; i <= steps; ++i) {
      const float a = start + (kPi * 0.5f) * static_cast<float>(i) / steps;
      out.push_back(
          {centres[corner].x + std::cos(a) * radius, centres[corner].y + std::sin(a) * radius});
    }
  }
}

}  // namespace

UiPainter::UiPainter(SDL_Renderer* renderer, SpriteAtlas& atlas, TextCache& texts)
    : renderer_(renderer), atlas_(&atlas), texts_(&texts) {}

UiPainter::~UiPainter() {
  ForgetShapes();
}

void UiPainter::ForgetShapes() {
  for (auto& [key, shape] : shapes_)
    SDL_DestroyTexture(shape.texture);
  shapes_.clear();
}

void UiPainter::Paint(const engine::UiSystem& ui) {
  ++frame_;
  drawCalls_ = 0;
  items_.clear();
  ui.CollectDrawItems(items_);
  PaintItems(ui);
}

void UiPainter::Paint(const engine::UiSystem& ui, bool behindWorld) {
  // One frame for both layers, so the shapes of either stay cached.
  if (behindWorld) {
    ++frame_;
    drawCalls_ = 0;
  }
  items_.clear();
  ui.CollectDrawItems(items_, behindWorld);
  PaintItems(ui);
}

void UiPainter::PaintItems(const engine::UiSystem& ui) {
  const engine::Vec2 size = ui.ScreenSize();
  const engine::Rect screen{0, 0, size.x, size.y};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const auto& item : items_) {
    if (item.rect.width <= 0 || item.rect.height <= 0) continue;
    if (!item.clip.Overlaps(item.rect)) continue;
    Clip(item.clip, screen);
    const float scale = ui.ScaleOf(item.graphic->gameObject());
    if (const auto* image = dynamic_cast<const engine::Image*>(item.graphic)) {
      Image(*image, item.rect, scale);
    } else if (const auto* text = dynamic_cast<const engine::Text*>(item.graphic)) {
      Text(*text, item.rect, scale);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Shapes of panels no longer shown (or of another window size) go after a few seconds.
  for (auto it = shapes_.begin(); it != shapes_.end();) {
    if (frame_ - it->second.lastUsed > kKeepShapeFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = shapes_.erase(it);
    } else {
      ++it;
    }
  }
}

void UiPainter::Clip(const engine::Rect& clip, const engine::Rect& screen) {
  if (clip == screen) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect r{static_cast<int>(std::floor(clip.x)), static_cast<int>(std::floor(clip.y)),
                   static_cast<int>(std::ceil(clip.width)),
                   static_cast<int>(std::ceil(clip.height))};
  SDL_RenderSetClipRect(renderer_, &r);
}

void UiPainter::Image(const engine::Image& image, const engine::Rect& rect, float scale) {
  const engine::Color color = image.FinalColor();
  if (color.a <= 0.002f) return;
  SDL_FRect target{rect.x, rect.y, rect.width * std::clamp(image.fillAmount, 0.0f, 1.0f),
                   rect.height};
  if (target.w <= 0.5f) return;
  if (!image.sprite.empty()) {
    Sprite(image.sprite, target, color, image.preserveAspect);
    return;
  }
  RoundedRect(target, image.cornerRadius * scale, color, image.outline * scale);
}

void UiPainter::Sprite(const std::string& name, SDL_FRect target, engine::Color color,
                       bool keepAspect) {
  const SpriteRegion& region = atlas_->Find(name);
  if (!region.texture || region.rect.w <= 0 || region.rect.h <= 0) return;
  if (keepAspect) {
    const float fit = std::min(target.w / static_cast<float>(region.rect.w),
                               target.h / static_cast<float>(region.rect.h));
    const float w = region.rect.w * fit;
    const float h = region.rect.h * fit;
    target = {target.x + (target.w - w) * 0.5f, target.y + (target.h - h) * 0.5f, w, h};
  }
  const SDL_Color c = ToSdl(color);
  SDL_SetTextureColorMod(region.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(region.texture, c.a);
  SDL_RenderCopyF(renderer_, region.texture, &region.rect, &target);
  SDL_SetTextureColorMod(region.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(region.texture, 255);
  ++drawCalls_;
}

void UiPainter::RoundedRect(SDL_FRect rect, float radius, engine::Color color, float ring) {
  if (rect.w * rect.h >= kCachedShapeArea && CachedRoundedRect(rect, radius, color, ring)) return;
  RoundedGeometry(rect, radius, ToSdl(color), ring);
  ++drawCalls_;
}

bool UiPainter::CachedRoundedRect(SDL_FRect rect, float radius, engine::Color color, float ring) {
  const int x = static_cast<int>(std::lround(rect.x));
  const int y = static_cast<int>(std::lround(rect.y));
  const int w = static_cast<int>(std::lround(rect.w));
  const int h = static_cast<int>(std::lround(rect.h));
  // Room for the soft edge around the shape.
  const int pad = static_cast<int>(std::ceil(kFeather)) + 1;
  Shape& shape = shapes_[{w, h, static_cast<int>(std::lround(radius * 4)),
                          static_cast<int>(std::lround(ring * 4))}];
  shape.lastUsed = frame_;
  if (!shape.texture) {
    shape.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      w + 2 * pad, h + 2 * pad);
    if (!shape.texture) return false;
    SDL_SetTextureBlendMode(shape.texture, SDL_BLENDMODE_BLEND);
    // Drawn once in white on clear; each use tints it. The target switch forgets the clip.
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderGetClipRect(renderer_, &clip);
    SDL_SetRenderTarget(renderer_, shape.texture);
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 0);
    SDL_RenderClear(renderer_);
    RoundedGeometry({static_cast<float>(pad), static_cast<float>(pad), static_cast<float>(w),
                     static_cast<float>(h)},
                    radius, {255, 255, 255, 255}, ring);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  }
  const SDL_Color c = ToSdl(color);
  SDL_SetTextureColorMod(shape.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(shape.texture, c.a);
  const SDL_Rect target{x - pad, y - pad, w + 2 * pad, h + 2 * pad};
  SDL_RenderCopy(renderer_, shape.texture, nullptr, &target);
  ++drawCalls_;
  return true;
}

void UiPainter::RoundedGeometry(SDL_FRect rect, float radius, SDL_Color solid, float ring) {
  std::vector<SDL_FPoint> outer;
  std::vector<SDL_FPoint> inner;
  SDL_Color clear = solid;
  clear.a = 0;
  vertices_.clear();
  indices_.clear();
  auto vertex = [this](SDL_FPoint p, SDL_Color c) {
    vertices_.push_back({p, c, {0, 0}});
    return static_cast<int>(vertices_.size() - 1);
  };
  // A band between two outlines of the same point count, coloured from one to the other.
  auto band = [&](const std::vector<SDL_FPoint>& a, SDL_Color ca, const std::vector<SDL_FPoint>& b,
                  SDL_Color cb) {
    const int n = static_cast<int>(a.size());
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < n; ++i) {
      vertex(a[i], ca);
      vertex(b[i], cb);
    }
    for (int i = 0; i < n; ++i) {
      const int j = (i + 1) % n;
      const int a0 = base + 2 * i, b0 = a0 + 1, a1 = base + 2 * j, b1 = a1 + 1;
      indices_.insert(indices_.end(), {a0, b0, a1, a1, b0, b1});
    }
  };
  auto grown = [](SDL_FRect r, float by) {
    return SDL_FRect{r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
  };

  const int steps = CornerSteps(radius);
  Outline(rect, radius, steps, outer);
  std::vector<SDL_FPoint> feather;
  Outline(grown(rect, kFeather), radius + kFeather, steps, feather);
  band(outer, solid, feather, clear);
  if (ring > 0) {
    const SDL_FRect hole = grown(rect, -ring);
    Outline(hole, std::max(0.0f, radius - ring), steps, inner);
    band(outer, solid, inner, solid);
    std::vector<SDL_FPoint> innerFeather;
    Outline(grown(hole, -kFeather), std::max(0.0f, radius - ring - kFeather), steps, innerFeather);
    band(inner, solid, innerFeather, clear);
  } else {
    const int centre = vertex({rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f}, solid);
    const int base = static_cast<int>(vertices_.size());
    for (const auto& p : outer)
      vertex(p, solid);
    const int n = static_cast<int>(outer.size());
    for (int i = 0; i < n; ++i)
      indices_.insert(indices_.end(), {centre, base + i, base + (i + 1) % n});
  }
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
}

void UiPainter::Text(const engine::Text& text, const engine::Rect& rect, float scale) {
  const engine::Color color = text.FinalColor();
  if (color.a <= 0.002f || !texts_->Available()) return;
  const float pixels = text.PixelSize();
  const SDL_Color c = ToSdl(color);
  const engine::TextMeasure measure = [this](std::string_view s, float px) {
    return texts_->Measure(s, px);
  };
  for (const auto& line : text.Lines()) {
    for (const auto& run : line.runs) {
      const float x = rect.x + run.x;
      const float y = rect.y + line.y;
      if (!run.icon.empty()) {
        const engine::Vec2 o = text.GlyphOffset(run.index) * scale;
        Sprite(run.icon, {x + o.x, y + o.y, pixels, pixels}, {1, 1, 1, color.a}, true);
        continue;
      }
      for (const auto& piece : text.Pieces(run, pixels, measure)) {
        const TextCache::Entry* entry = texts_->Get(std::string(piece.text), pixels, 0);
        if (!entry || !entry->fill) continue;
        const float k = pixels / static_cast<float>(std::max(1, entry->renderedSize));
        // Whole pixels: a glyph texture drawn between pixels is smeared by the filtering and
        // reads thinner than its neighbours.
        SDL_FRect target{std::round(x + piece.x + piece.offset.x * scale),
                         std::round(y + piece.offset.y * scale), entry->width * k,
                         entry->height * k};
        SDL_SetTextureColorMod(entry->fill, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(entry->fill, c.a);
        SDL_RenderCopyF(renderer_, entry->fill, nullptr, &target);
        if (text.bold) {
          // A second pass a fraction of a pixel to the right thickens the strokes.
          target.x += std::max(1.0f, std::round(pixels * 0.05f));
          SDL_RenderCopyF(renderer_, entry->fill, nullptr, &target);
          ++drawCalls_;
        }
        SDL_SetTextureColorMod(entry->fill, 255, 255, 255);
        SDL_SetTextureAlphaMod(entry->fill, 255);
        ++drawCalls_;
      }
    }
  }
}

}  // namespace backend
