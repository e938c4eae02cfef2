#include "backend/sdl/shape_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "backend/sdl/pixel_canvas.h"

namespace backend {

namespace {
// Room for the soft edge around the shape.
constexpr int kPad = static_cast<int>(RoundedGeometry::kFeather + 0.999f) + 1;
}  // namespace

ShapeCache::~ShapeCache() {
  Forget();
  DropScratch();
}

void ShapeCache::DropScratch() {
  if (scratchRenderer_) SDL_DestroyRenderer(scratchRenderer_);
  SDL_FreeSurface(scratch_);
  scratchRenderer_ = nullptr;
  scratch_ = nullptr;
}

SDL_Renderer* ShapeCache::Scratch(int width, int height) {
  if (scratch_ && scratch_->w >= width && scratch_->h >= height) return scratchRenderer_;
  // Room to spare, so that the masks of one frame share one surface.
  const auto roomy = [](int need, int have) { return std::max(have, (need + 255) / 256 * 256); };
  const int w = roomy(width, scratch_ ? scratch_->w : 0);
  const int h = roomy(height, scratch_ ? scratch_->h : 0);
  DropScratch();
  scratch_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (scratch_) scratchRenderer_ = SDL_CreateSoftwareRenderer(scratch_);
  if (!scratchRenderer_) {
    DropScratch();
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(scratchRenderer_, SDL_BLENDMODE_BLEND);
  return scratchRenderer_;
}

void ShapeCache::Forget() {
  for (auto& [key, entry] : coloured_) {
    SDL_DestroyTexture(entry.shape.texture);
    SDL_DestroyTexture(entry.shape.plain);
  }
  coloured_.clear();
}

void ShapeCache::EndFrame() {
  ++frame_;
  // Masks are made in the frames that show new shapes, mostly the first ones of a scene.
  if (!madeMasks_) DropScratch();
  madeMasks_ = false;
  for (auto it = coloured_.begin(); it != coloured_.end();) {
    if (frame_ - it->second.lastUsed > kKeepColouredFrames) {
      SDL_DestroyTexture(it->second.shape.texture);
      SDL_DestroyTexture(it->second.shape.plain);
      it = coloured_.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(masks_, [this](const auto& entry) {
    return frame_ - entry.second.lastUsed > kKeepMaskFrames;
  });
}

const ShapeCache::Shape* ShapeCache::Get(const SDL_FRect& rect, float radius, float ring,
                                         SDL_Color color, bool wholePixels, SDL_Rect& target) {
  auto quarters = [wholePixels](float v) {
    return wholePixels ? 4 * static_cast<int>(std::lround(v))
                       : static_cast<int>(std::lround(v * 4));
  };
  const int x = quarters(rect.x);
  const int y = quarters(rect.y);
  // The first whole pixel, rounding down also left of the screen's edge.
  const int left = x >= 0 ? x / 4 : -((-x + 3) / 4);
  const int top = y >= 0 ? y / 4 : -((-y + 3) / 4);
  const MaskKey maskKey{quarters(rect.w),
                        quarters(rect.h),
                        x - 4 * left,
                        y - 4 * top,
                        static_cast<int>(std::lround(radius * 4)),
                        static_cast<int>(std::lround(ring * 4))};
  if (maskKey.width <= 0 || maskKey.height <= 0) return nullptr;
  Mask& mask = masks_[maskKey];
  mask.lastUsed = frame_;
  if (mask.alpha.empty() && !DrawMask(maskKey, mask)) {
    masks_.erase(maskKey);
    return nullptr;
  }
  const uint32_t rgb = (static_cast<uint32_t>(color.r) << 16) |
                       (static_cast<uint32_t>(color.g) << 8) | static_cast<uint32_t>(color.b);
  Coloured& entry = coloured_[{maskKey, rgb}];
  entry.lastUsed = frame_;
  if (!entry.shape.texture) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, mask.width, mask.height);
    if (!texture) {
      coloured_.erase({maskKey, rgb});
      return nullptr;
    }
    // The colour goes into the pixels, the coverage into their alpha: what a white shape
    // tinted by the colour would give, without tinting at every copy.
    pixels_.resize(mask.alpha.size());
    for (size_t i = 0; i < pixels_.size(); ++i)
      pixels_[i] = (static_cast<uint32_t>(mask.alpha[i]) << 24) | rgb;
    SDL_UpdateTexture(texture, nullptr, pixels_.data(), mask.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    entry.shape = {texture, {color.r, color.g, color.b, 255}, mask.width, mask.height, &mask.solid,
                   nullptr};
  }
  if (color.a < 255 && !entry.shape.plain && !mask.solid.empty()) {
    entry.shape.plain = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888,
                                          SDL_TEXTUREACCESS_STATIC, mask.width, mask.height);
    if (entry.shape.plain) {
      pixels_.assign(mask.alpha.size(), rgb);
      SDL_UpdateTexture(entry.shape.plain, nullptr, pixels_.data(), mask.width * 4);
    }
  }
  target = {left - kPad, top - kPad, mask.width, mask.height};
  return &entry.shape;
}

bool ShapeCache::DrawMask(const MaskKey& key, Mask& mask) {
  mask.width = (key.offsetX + key.width + 3) / 4 + 2 * kPad;
  mask.height = (key.offsetY + key.height + 3) / 4 + 2 * kPad;
  const SDL_FRect rect{kPad + key.offsetX / 4.0f, kPad + key.offsetY / 4.0f, key.width / 4.0f,
                       key.height / 4.0f};
  const float radius = key.radius / 4.0f;
  const float ring = key.ring / 4.0f;
  mask.alpha.assign(static_cast<size_t>(mask.width) * mask.height, 0);
  // The software renderer fills a triangle by blending its whole bounding box, and a rounded
  // shape is a fan of long thin triangles from its centre: a big panel costs milliseconds.
  // Only tiles that the soft edge crosses are drawn; deep inside and far outside the
  // coverage is known.
  std::vector<SDL_Rect> edges;
  for (int ty = 0; ty < mask.height; ty += kTile) {
    for (int tx = 0; tx < mask.width; tx += kTile) {
      const SDL_Rect tile{tx, ty, std::min(kTile, mask.width - tx),
                          std::min(kTile, mask.height - ty)};
      const TileCover cover = Cover(rect, radius, ring, tile);
      if (cover == TileCover::kEmpty) continue;
      if (cover == TileCover::kFull) {
        for (int y = tile.y; y < tile.y + tile.h; ++y)
          std::fill_n(mask.alpha.begin() + static_cast<ptrdiff_t>(y) * mask.width + tile.x, tile.w,
                      uint8_t{255});
        continue;
      }
      // Neighbouring edge tiles of a row are drawn together.
      if (!edges.empty() && edges.back().y == tile.y && edges.back().x + edges.back().w == tile.x)
        edges.back().w += tile.w;
      else
        edges.push_back(tile);
    }
  }
  if (edges.empty()) {
    FindSolid(mask);
    return true;
  }
  SDL_Renderer* software = Scratch(mask.width, mask.height);
  if (!software) return false;
  madeMasks_ = true;
  // Clear white, where the strips go: the surface is shared, and only they are read. The
  // renderer leaves its last clip on the surface.
  SDL_SetClipRect(scratch_, nullptr);
  for (const SDL_Rect& strip : edges)
    SDL_FillRect(scratch_, &strip, 0x00FFFFFF);
  geometry_.Build(rect, radius, {255, 255, 255, 255}, ring);
  const std::vector<SDL_Vertex>& vertices = geometry_.Vertices();
  const std::vector<int>& indices = geometry_.Indices();
  // Each triangle's bounding box, to hand every strip only the triangles that reach it; the
  // triangles keep their order, so overlapping ones blend as when drawn whole.
  std::vector<SDL_Rect> boxes(indices.size() / 3);
  for (size_t t = 0; t < boxes.size(); ++t) {
    float x0 = vertices[indices[3 * t]].position.x, x1 = x0;
    float y0 = vertices[indices[3 * t]].position.y, y1 = y0;
    for (size_t k = 1; k < 3; ++k) {
      const SDL_FPoint p = vertices[indices[3 * t + k]].position;
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    boxes[t] = {static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
                static_cast<int>(std::ceil(x1 - x0)) + 3, static_cast<int>(std::ceil(y1 - y0)) + 3};
  }
  std::vector<int> subset;
  for (const SDL_Rect& strip : edges) {
    subset.clear();
    for (size_t t = 0; t < boxes.size(); ++t) {
      if (SDL_HasIntersection(&boxes[t], &strip))
        subset.insert(subset.end(), indices.begin() + static_cast<ptrdiff_t>(3 * t),
                      indices.begin() + static_cast<ptrdiff_t>(3 * t + 3));
    }
    if (subset.empty()) continue;
    SDL_RenderSetClipRect(software, &strip);
    SDL_RenderGeometry(software, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       subset.data(), static_cast<int>(subset.size()));
  }
  SDL_RenderSetClipRect(software, nullptr);
  SDL_RenderFlush(software);
  const SDL_Surface* surface = scratch_;
  for (const SDL_Rect& strip : edges) {
    for (int y = strip.y; y < strip.y + strip.h; ++y) {
      const auto* row =
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                            static_cast<ptrdiff_t>(y) * surface->pitch);
      for (int x = strip.x; x < strip.x + strip.w; ++x)
        mask.alpha[static_cast<size_t>(y) * mask.width + x] = static_cast<uint8_t>(row[x] >> 24);
    }
  }
  FindSolid(mask);
  return true;
}

ShapeCache::TileCover ShapeCache::Cover(const SDL_FRect& rect, float radius, float ring,
                                        const SDL_Rect& tile) {
  // Distances to the true rounded outline; the drawn one cuts its corners by chords, which
  // lie less than a pixel inside for any radius a screen shows, and the margin holds that.
  constexpr float kMargin = 3;
  const float feather = RoundedGeometry::kFeather;
  const float reach = 0.7072f * static_cast<float>(std::max(tile.w, tile.h)) + kMargin;
  const engine::Vec2 centre{static_cast<float>(tile.x) + tile.w * 0.5f,
                            static_cast<float>(tile.y) + tile.h * 0.5f};
  auto distance = [&centre](const SDL_FRect& r, float corner) {
    corner = std::max(0.0f, std::min({corner, r.w * 0.5f, r.h * 0.5f}));
    return PixelCanvas::RoundRect(centre, {r.x, r.y}, {r.x + r.w, r.y + r.h}, corner);
  };
  const float outer = distance(rect, radius);
  if (outer > reach + feather) return TileCover::kEmpty;
  if (ring <= 0) return outer < -reach ? TileCover::kFull : TileCover::kEdge;
  const SDL_FRect hole{rect.x + ring, rect.y + ring, rect.w - 2 * ring, rect.h - 2 * ring};
  // A hole thinner than its own soft edge is drawn folded over: no guesses there.
  if (hole.w <= 2 * (feather + kMargin) || hole.h <= 2 * (feather + kMargin))
    return TileCover::kEdge;
  const float inner = distance(hole, std::max(0.0f, radius - ring));
  if (inner < -(reach + feather)) return TileCover::kEmpty;
  return outer < -reach && inner > reach ? TileCover::kFull : TileCover::kEdge;
}

// The widest band of full rows through the middle and the tallest band of full columns: a
// rounded rectangle is solid but for its corners and its soft edge.
void ShapeCache::FindSolid(Mask& mask) {
  mask.solid.clear();
  const int w = mask.width;
  const int h = mask.height;
  auto row = [&](int y) { return mask.alpha.data() + static_cast<size_t>(y) * w; };
  auto full = [&](int x, int y) { return row(y)[x] == 255; };
  const int cx = w / 2;
  const int cy = h / 2;
  if (!full(cx, cy)) return;
  // Across: the run of the middle row, then every row that is full over that run.
  int left = cx, right = cx + 1;
  while (left > 0 && full(left - 1, cy))
    --left;
  while (right < w && full(right, cy))
    ++right;
  auto rowFull = [&](int y) { return Solid(row(y) + left, right - left); };
  int top = cy, bottom = cy + 1;
  while (top > 0 && rowFull(top - 1))
    --top;
  while (bottom < h && rowFull(bottom))
    ++bottom;
  const SDL_Rect across{left, top, right - left, bottom - top};
  // Down: the run of the middle column, then every column that is full over that run: the
  // part of the middle column's run that every row of the band has solid, read row by row.
  int upper = cy, lower = cy + 1;
  while (upper > 0 && full(cx, upper - 1))
    --upper;
  while (lower < h && full(cx, lower))
    ++lower;
  int first = 0, last = w;
  for (int y = upper; y < lower; ++y) {
    int x = cx;
    while (x > first && full(x - 1, y))
      --x;
    first = x;
    x = cx + 1;
    while (x < last && full(x, y))
      ++x;
    last = x;
  }
  const SDL_Rect down{first, upper, last - first, lower - upper};
  // The band down whole, and what the band across adds beside it.
  mask.solid.push_back(down);
  if (across.x < down.x) mask.solid.push_back({across.x, across.y, down.x - across.x, across.h});
  if (across.x + across.w > down.x + down.w) {
    mask.solid.push_back(
        {down.x + down.w, across.y, across.x + across.w - (down.x + down.w), across.h});
  }
}

bool ShapeCache::Solid(const uint8_t* alpha, int count) {
  // Eight at a time: the middle rows of a big panel are long.
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    uint64_t word;
    std::memcpy(&word, alpha + i, sizeof word);
    if (word != ~uint64_t{0}) return false;
  }
  for (; i < count; ++i)
    if (alpha[i] != 255) return false;
  return true;
}

}  // namespace backend
