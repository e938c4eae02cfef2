#include "backend/sdl/shape_cache.h"

#include <cmath>

namespace backend {

namespace {
// Room for the soft edge around the shape.
constexpr int kPad = static_cast<int>(RoundedGeometry::kFeather + 0.999f) + 1;
}  // namespace

ShapeCache::~ShapeCache() {
  Forget();
}

void ShapeCache::Forget() {
  for (auto& [key, entry] : coloured_)
    SDL_DestroyTexture(entry.shape.texture);
  coloured_.clear();
}

void ShapeCache::EndFrame() {
  ++frame_;
  for (auto it = coloured_.begin(); it != coloured_.end();) {
    if (frame_ - it->second.lastUsed > kKeepColouredFrames) {
      SDL_DestroyTexture(it->second.shape.texture);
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
    entry.shape = {texture, {color.r, color.g, color.b, 255}, mask.width, mask.height, &mask.solid};
  }
  target = {left - kPad, top - kPad, mask.width, mask.height};
  return &entry.shape;
}

bool ShapeCache::DrawMask(const MaskKey& key, Mask& mask) {
  mask.width = (key.offsetX + key.width + 3) / 4 + 2 * kPad;
  mask.height = (key.offsetY + key.height + 3) / 4 + 2 * kPad;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, mask.width, mask.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
  if (!software) {
    SDL_FreeSurface(surface);
    return false;
  }
  SDL_SetRenderDrawBlendMode(software, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(software, 255, 255, 255, 0);
  SDL_RenderClear(software);
  geometry_.Draw(
      software,
      {kPad + key.offsetX / 4.0f, kPad + key.offsetY / 4.0f, key.width / 4.0f, key.height / 4.0f},
      key.radius / 4.0f, {255, 255, 255, 255}, key.ring / 4.0f);
  SDL_RenderFlush(software);
  mask.alpha.resize(static_cast<size_t>(mask.width) * mask.height);
  for (int y = 0; y < mask.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < mask.width; ++x)
      mask.alpha[static_cast<size_t>(y) * mask.width + x] = static_cast<uint8_t>(row[x] >> 24);
  }
  SDL_DestroyRenderer(software);
  SDL_FreeSurface(surface);
  FindSolid(mask);
  return true;
}

// The widest band of full rows through the middle and the tallest band of full columns: a
// rounded rectangle is solid but for its corners and its soft edge.
void ShapeCache::FindSolid(Mask& mask) {
  mask.solid.clear();
  const int w = mask.width;
  const int h = mask.height;
  auto full = [&](int x, int y) { return mask.alpha[static_cast<size_t>(y) * w + x] == 255; };
  const int cx = w / 2;
  const int cy = h / 2;
  if (!full(cx, cy)) return;
  // Across: the run of the middle row, then every row that is full over that run.
  int left = cx, right = cx + 1;
  while (left > 0 && full(left - 1, cy))
    --left;
  while (right < w && full(right, cy))
    ++right;
  auto rowFull = [&](int y) {
    for (int x = left; x < right; ++x)
      if (!full(x, y)) return false;
    return true;
  };
  int top = cy, bottom = cy + 1;
  while (top > 0 && rowFull(top - 1))
    --top;
  while (bottom < h && rowFull(bottom))
    ++bottom;
  const SDL_Rect across{left, top, right - left, bottom - top};
  // Down: the run of the middle column, then every column that is full over that run.
  int upper = cy, lower = cy + 1;
  while (upper > 0 && full(cx, upper - 1))
    --upper;
  while (lower < h && full(cx, lower))
    ++lower;
  auto columnFull = [&](int x) {
    for (int y = upper; y < lower; ++y)
      if (!full(x, y)) return false;
    return true;
  };
  int first = cx, last = cx + 1;
  while (first > 0 && columnFull(first - 1))
    --first;
  while (last < w && columnFull(last))
    ++last;
  const SDL_Rect down{first, upper, last - first, lower - upper};
  // The band down whole, and what the band across adds beside it.
  mask.solid.push_back(down);
  if (across.x < down.x) mask.solid.push_back({across.x, across.y, down.x - across.x, across.h});
  if (across.x + across.w > down.x + down.w) {
    mask.solid.push_back(
        {down.x + down.w, across.y, across.x + across.w - (down.x + down.w), across.h});
  }
}

}  // namespace backend
