/*
 * Renders lines of text once into white textures and hands them out again on later frames. Get
 * looks a line up by text, rounded size and outline width, and on a miss opens the font through
 * Font, renders, and stores the entry. Open must succeed first, since Measure and Get return
 * nothing without a font path. EndFrame advances the frame counter that Get stamps on entries and
 * drops the stale ones, so a pointer from Get should not be kept beyond it.
 */
#include "backend/sdl/text_cache.h"

#include <algorithm>
#include <cmath>

#include "backend/sdl/sprite_atlas.h"
#include "engine/core/log.h"

namespace backend {

namespace {
constexpr long kKeepFrames = 120;
}

TextCache::TextCache(SDL_Renderer* renderer, engine::Log& log) : renderer_(renderer), log_(&log) {}

// The renderer must still exist here, because destroying an SDL renderer frees its textures too.
TextCache::~TextCache() {
  for (auto& [key, entry] : entries_) {
    SDL_DestroyTexture(entry.fill);
    SDL_DestroyTexture(entry.outline);
    SDL_FreeSurface(entry.fillPixels);
  }
  for (auto& [size, font] : fonts_)
    TTF_CloseFont(font);
}

bool TextCache::Open(const std::string& fontPath) {
  std::string path = fontPath.empty() ? SpriteAtlas::FindFont("DejaVu Sans") : fontPath;
  if (!path.empty()) {
    fontPath_ = path;
    // Opening size 16 is the test that the file is usable; fontPath_ has to be set first because
    // Font reads it.
    if (Font(16)) return true;
  }
  fontPath_.clear();
  log_->Warning("No interface font (DejaVu Sans, package fonts-dejavu-core): texts are not shown");
  return false;
}

int TextCache::Bucket(float pixels) {
  // Small steps where they show, bigger ones for big text.
  const int size = std::max(6, static_cast<int>(std::lround(pixels)));
  // For example 23.6 gives 24, 25 gives 26, 65 gives 68, and 300 is held at 256.
  if (size <= 24) return size;
  if (size <= 64) return (size + 1) / 2 * 2;
  return std::min(256, (size + 3) / 4 * 4);
}

TTF_Font* TextCache::Font(int size) {
  if (auto it = fonts_.find(size); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), size);
  if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  // A failed open is stored as null too, so the same size is not tried again.
  fonts_[size] = font;
  return font;
}

float TextCache::Measure(std::string_view text, float pixels) {
  if (!Available() || text.empty()) return 0;
  const int size = Bucket(pixels);
  TTF_Font* font = Font(size);
  int w = 0, h = 0;
  if (!font || TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return 0;
  // Scales the width back to the size asked for: 30.6 px is measured at 32, so 64 becomes 61.2.
  return static_cast<float>(w) * pixels / static_cast<float>(size);
}

const TextCache::Entry* TextCache::Get(const std::string& text, float pixels,
                                       float outlineFraction) {
  if (!Available() || text.empty() || pixels < 1) return nullptr;
  const int size = Bucket(pixels);
  const int outline =
      outlineFraction > 0 ? std::max(1, static_cast<int>(std::lround(size * outlineFraction))) : 0;
  auto key = std::make_tuple(text, size, outline);
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* font = Font(size);
  if (!font) return nullptr;
  Entry entry;
  entry.renderedSize = size;
  entry.outlinePixels = outline;
  entry.lastUsed = frame_;
  TTF_SetFontOutline(font, 0);
  if (SDL_Surface* fill = TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255})) {
    entry.width = fill->w;
    entry.height = fill->h;
    entry.fill = SDL_CreateTextureFromSurface(renderer_, fill);
    entry.fillPixels = fill;
    // Ids start at 1 and are not reused, so a line rendered anew after being dropped cannot be
    // mistaken for its older self.
    entry.id = nextId_++;
  }
  if (outline > 0) {
    TTF_SetFontOutline(font, outline);
    if (SDL_Surface* ring = TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255})) {
      entry.outline = SDL_CreateTextureFromSurface(renderer_, ring);
      SDL_FreeSurface(ring);
    }
    // The font is shared with Measure, whose widths would grow if the outline stayed set.
    TTF_SetFontOutline(font, 0);
  }
  for (SDL_Texture* texture : {entry.fill, entry.outline}) {
    if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  return &entries_.emplace(std::move(key), entry).first->second;
}

void TextCache::EndFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // An entry used in this frame differs by 1 here; one last used in frame 0 goes when the
    // counter reaches 121.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(it->second.fill);
      SDL_DestroyTexture(it->second.outline);
      SDL_FreeSurface(it->second.fillPixels);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace backend
