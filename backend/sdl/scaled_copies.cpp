/*
 * Keeps textures of pictures already stretched and tinted, keyed by owner, source part, size and
 * colour. A caller asks Find first and, on null, Make, which works on a surface in memory, uploads
 * it and stores the texture. Both stamp the entry with the current frame, and EndFrame, called
 * once a frame, frees those not asked for lately. The cache owns its textures; callers only borrow
 * them.
 */
#include "backend/sdl/scaled_copies.h"

#include <cstring>

namespace backend {

// Must run before the renderer is destroyed, since SDL frees a renderer's textures along with it.
ScaledCopies::~ScaledCopies() {
  for (auto& [key, copy] : copies_)
    SDL_DestroyTexture(copy.texture);
}

void ScaledCopies::EndFrame() {
  ++frame_;
  for (auto it = copies_.begin(); it != copies_.end();) {
    // A copy last used in frame 100 is still kept at 160 and goes at 161.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = copies_.erase(it);
    } else {
      ++it;
    }
  }
}

ScaledCopies::Key ScaledCopies::KeyOf(uint64_t owner, const SDL_Rect& from, int width, int height,
                                      SDL_Color color) {
  // Alpha stays out of the key, so colours differing only in alpha share one copy.
  const uint32_t rgb = (static_cast<uint32_t>(color.r) << 16) |
                       (static_cast<uint32_t>(color.g) << 8) | static_cast<uint32_t>(color.b);
  return {owner, from, width, height, rgb};
}

SDL_Texture* ScaledCopies::Find(uint64_t owner, const SDL_Rect& from, int width, int height,
                                SDL_Color color) {
  auto it = copies_.find(KeyOf(owner, from, width, height, color));
  if (it == copies_.end()) return nullptr;
  it->second.lastUsed = frame_;
  return it->second.texture;
}

SDL_Texture* ScaledCopies::Make(uint64_t owner, SDL_Surface* source, const SDL_Rect& from,
                                int width, int height, SDL_Color color) {
  // The part must lie wholly inside the source, because the row copy below reads it without
  // further checks.
  if (!source || source->format->BytesPerPixel != 4 || !Fits(width, height) || from.w <= 0 ||
      from.h <= 0 || from.x < 0 || from.y < 0 || from.x + from.w > source->w ||
      from.y + from.h > source->h)
    return nullptr;
  SDL_Surface* scaled =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, source->format->format);
  if (!scaled) return nullptr;
  bool ok = true;
  // At equal size the pixels are copied unfiltered, row by row because the two pitches may differ.
  if (width == from.w && height == from.h) {
    for (int y = 0; y < height; ++y) {
      std::memcpy(static_cast<uint8_t*>(scaled->pixels) + static_cast<ptrdiff_t>(y) * scaled->pitch,
                  static_cast<const uint8_t*>(source->pixels) +
                      static_cast<ptrdiff_t>(from.y + y) * source->pitch + from.x * 4,
                  static_cast<size_t>(width) * 4);
    }
  } else {
    SDL_Rect part = from;
    SDL_Rect target{0, 0, width, height};
    ok = SDL_SoftStretchLinear(source, &part, scaled, &target) == 0;
  }
  if (ok && (color.r != 255 || color.g != 255 || color.b != 255)) {
    // As the renderer tints at each copy: every channel times its factor over 255.
    const SDL_PixelFormat* format = scaled->format;
    for (int y = 0; y < height; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(scaled->pixels) +
                                              static_cast<ptrdiff_t>(y) * scaled->pitch);
      for (int x = 0; x < width; ++x) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(row[x], format, &r, &g, &b, &a);
        // Integer division rounds down: 200 tinted by 128 gives 25600 / 255 = 100. Alpha is kept
        // as it was.
        row[x] = SDL_MapRGBA(format, static_cast<Uint8>(r * color.r / 255),
                             static_cast<Uint8>(g * color.g / 255),
                             static_cast<Uint8>(b * color.b / 255), a);
      }
    }
  }
  SDL_Texture* texture = ok ? SDL_CreateTextureFromSurface(renderer_, scaled) : nullptr;
  SDL_FreeSurface(scaled);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // The key must be free by now, as after a Find that gave null: assigning over an entry does not
  // destroy its old texture.
  copies_[KeyOf(owner, from, width, height, color)] = {texture, frame_};
  return texture;
}

}  // namespace backend
