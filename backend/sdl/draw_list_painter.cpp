/*
 * Turns an engine draw list into calls on the frame recorder, in list order. Paint clears, runs
 * the optional callback and hands each item to the method for its kind; textures and text end in
 * Copy, which sets a texture's colour and alpha just before recording, because the recorder reads
 * them at that moment. On the software renderer a sprite first tries CopyPrescaled, which draws
 * from a cache of ready-made copies, and falls back to Copy. Uploads and copies are stamped with
 * the frame counter when used, and Paint ends by dropping those left unused too long.
 */
#include "backend/sdl/draw_list_painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "backend/sdl/frame_recorder.h"
#include "backend/sdl/pixel_canvas.h"
#include "backend/sdl/sprite_atlas.h"
#include "backend/sdl/text_cache.h"
#include "backend/sdl/turned_copy.h"
#include "engine/render/graphics.h"
#include "engine/render/runtime_texture.h"

namespace backend {

namespace {
using engine::Color;
using engine::DrawItem;

Uint8 Byte(float channel) {
  return engine::Color::ToByte(channel);
}
}  // namespace

DrawListPainter::DrawListPainter(SDL_Renderer* renderer, FrameRecorder& recorder,
                                 SpriteAtlas& atlas, TextCache& texts)
    : renderer_(renderer), recorder_(&recorder), atlas_(&atlas), texts_(&texts) {
  SDL_RendererInfo info{};
  // When the renderer's info cannot be read this stays false, and CopyPrescaled then declines
  // every sprite.
  software_ =
      SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The textures in both maps belong to the painter. SDL frees a renderer's textures along with it,
// so the painter has to go before the renderer does.
DrawListPainter::~DrawListPainter() {
  for (auto& [key, entry] : uploaded_)
    SDL_DestroyTexture(entry.texture);
  for (auto& [key, entry] : prescaled_)
    SDL_DestroyTexture(entry.texture);
}

// Returns true when the sprite has been recorded. False means nothing was recorded and the caller
// must draw it with Copy: another renderer, no pixels, a size out of range, this frame's turning
// budget spent, or a texture that could not be made.
bool DrawListPainter::CopyPrescaled(const SpriteRegion& region, const DrawItem& item) {
  if (!software_ || !region.pixels) return false;
  // Turned to the whole degree: a step of a degree moves the rim of a big sprite by half a
  // pixel, and a creature swaying to and fro finds its copies again.
  const int turn =
      item.angle == 0 ? 0 : ((static_cast<int>(std::lround(item.angle)) % 360) + 360) % 360;
  // Mirroring alone also counts as turned, so a flipped sprite at angle 0 takes the smaller size
  // limit and a share of the turning budget.
  const uint8_t flip = static_cast<uint8_t>((item.flipX ? 1 : 0) | (item.flipY ? 2 : 0));
  const bool turned = turn != 0 || flip != 0;
  int x0 = static_cast<int>(std::lround(item.x));
  int y0 = static_cast<int>(std::lround(item.y));
  // Unturned, both edges are rounded and the width is their difference, so neighbours meet: x 10.4
  // and w 20.3 give 10 to 31, 21 wide, and a tile starting at 30.7 also starts at 31. Turned, the
  // size is rounded by itself (20 here), so that moving by fractions of a pixel does not change
  // the key and force a new copy.
  const int w = turned ? static_cast<int>(std::lround(item.w))
                       : static_cast<int>(std::lround(item.x + item.w)) - x0;
  const int h = turned ? static_cast<int>(std::lround(item.h))
                       : static_cast<int>(std::lround(item.y + item.h)) - y0;
  // Big copies would cost more memory than they save time.
  const int largest = turned ? kLargestTurned : 512;
  if (w <= 0 || h <= 0 || w > largest || h > largest) return false;
  // The colour is baked in, in steps too fine to see as the light drifts through the day.
  auto level = [](float channel) {
    // Maps 0..1 to 0..63, rounding to the nearest step: 0.5 becomes 32. Channels above 1 count as
    // 1.
    return static_cast<uint32_t>(std::clamp(channel, 0.0f, 1.0f) * 63 + 0.5f);
  };
  const uint32_t r = level(item.color.r), g = level(item.color.g), b = level(item.color.b);
  // Three 6-bit levels fill 18 bits, red on top. Alpha is left out because it is applied when
  // drawing, so a fading sprite keeps using one copy. The pixels are known by their address, not
  // by their contents.
  const PrescaledKey key{region.pixels, w, h, (r << 12) | (g << 6) | b, turn, flip};
  auto found = prescaled_.find(key);
  // Turning costs more than copying: a frame makes only so many, the rest wait a frame or
  // two and are turned by the renderer meanwhile.
  if (found == prescaled_.end() && turned) {
    if (turnedThisFrame_ >= kTurnsPerFrame) return false;
    // Making room before the insertion below keeps the number of turned copies within kMostTurned.
    // The wanted key is not in the map yet, so the entry about to be used cannot be the one
    // dropped.
    if (turnedKept_ >= kMostTurned) ForgetOldestTurned();
  }
  Prescaled& entry = found != prescaled_.end() ? found->second : prescaled_[key];
  // No texture means the entry was just inserted; a copy found in the cache skips all of this.
  if (!entry.texture) {
    const int cell = region.rect.w;
    // The pixels are those of this sprite's cell alone: a row is the cell's width times four
    // bytes, and the cell's place in the atlas is not added.
    std::vector<uint8_t> pixels =
        Resample(region.pixels->data(), cell, region.rect.h, cell * 4, w, h);
    for (size_t i = 0; i < pixels.size(); i += 4) {
      // Level 63 leaves a channel as it is; a byte of 200 at level 32 becomes 200 * 32 / 63 = 101.
      // The alpha byte, the fourth, is not touched.
      pixels[i] = static_cast<uint8_t>(pixels[i] * r / 63);
      pixels[i + 1] = static_cast<uint8_t>(pixels[i + 1] * g / 63);
      pixels[i + 2] = static_cast<uint8_t>(pixels[i + 2] * b / 63);
    }
    entry.width = w;
    entry.height = h;
    if (turned) {
      TurnedCopy copy = TurnedCopy::Make(pixels, w, h, item.flipX, item.flipY, turn);
      pixels = std::move(copy.pixels);
      entry.width = copy.width;
      entry.height = copy.height;
      // The flag and the count of kept copies change together, because Forget lowers the count
      // when it sees the flag.
      entry.turned = true;
      ++turnedThisFrame_;
      ++turnedKept_;
    }
    if (entry.width <= 0 || entry.height <= 0) {
      // The entry must not stay without a texture: the next attempt would find the key, pass by
      // the turning budget and count the same copy a second time. Forget also ends the life of the
      // entry reference, hence the immediate return.
      Forget(prescaled_.find(key));
      return false;
    }
    // In the window's own format, so that copying needs no conversion; an opaque picture
    // without an alpha channel at all, which the software renderer copies as plain memory.
    const Uint32 format =
        region.opaque && !entry.turned ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    entry.texture =
        SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, entry.width, entry.height);
    if (!entry.texture) {
      Forget(prescaled_.find(key));
      return false;
    }
    // Either format takes four bytes a pixel, so the converted picture is as large as the RGBA one
    // and has the same row length.
    std::vector<uint8_t> argb(pixels.size());
    SDL_ConvertPixels(entry.width, entry.height, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                      entry.width * 4, format, argb.data(), entry.width * 4);
    SDL_UpdateTexture(entry.texture, nullptr, argb.data(), entry.width * 4);
  }
  entry.lastUsed = frame_;
  if (turned) {
    // Works from the unrounded rectangle and pivot and replaces x0 and y0 with the corner of the
    // turned copy's box, which is usually larger than the sprite.
    TurnedCopy::Place(entry.width, entry.height, item.x, item.y, item.w, item.h, item.pivotX,
                      item.pivotY, turn, x0, y0);
  }
  const float alpha = item.color.a;
  // Set for each draw, since alpha is not part of the key and one copy may be shown solid now and
  // faded later. A turned copy blends even when its picture is opaque, because its box can have
  // empty corners.
  SDL_SetTextureBlendMode(entry.texture, region.opaque && alpha >= 1 && !entry.turned
                                             ? SDL_BLENDMODE_NONE
                                             : SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(entry.texture, Byte(alpha));
  // The target has exactly the copy's size, so the renderer has nothing to scale.
  const SDL_Rect target{x0, y0, entry.width, entry.height};
  recorder_->Copy(entry.texture, nullptr, target);
  ++drawCalls_;
  return true;
}

// Drops one copy and returns the iterator after it, so that a sweep can go on from there. The end
// iterator is passed through, which covers a search that found nothing.
DrawListPainter::PrescaledMap::iterator DrawListPainter::Forget(PrescaledMap::iterator it) {
  if (it == prescaled_.end()) return it;
  SDL_DestroyTexture(it->second.texture);
  if (it->second.turned) --turnedKept_;
  return prescaled_.erase(it);
}

// Goes through the whole map for the turned copy with the smallest frame stamp; unturned copies
// are passed over.
void DrawListPainter::ForgetOldestTurned() {
  auto oldest = prescaled_.end();
  for (auto it = prescaled_.begin(); it != prescaled_.end(); ++it) {
    if (it->second.turned &&
        (oldest == prescaled_.end() || it->second.lastUsed < oldest->second.lastUsed))
      oldest = it;
  }
  Forget(oldest);
}

void DrawListPainter::Paint(const engine::Graphics& graphics, const engine::DrawList& list,
                            const std::function<void()>& underWorld) {
  // The counter moves on before anything is drawn, so that whatever this frame uses gets the new
  // number and has age 0 in the sweeps below.
  ++frame_;
  drawCalls_ = 0;
  const Color clear = list.clearColor * list.tint;
  // The recorder's Clear takes its colour from the renderer's draw colour, so this has to come
  // first.
  SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
  recorder_->Clear();
  ++drawCalls_;
  if (underWorld) underWorld();
  for (const DrawItem& item : list.items) {
    switch (item.kind) {
      case engine::DrawKind::Sprite:
        Sprite(graphics, item);
        break;
      case engine::DrawKind::Texture:
        Texture(item);
        break;
      case engine::DrawKind::Text:
        Text(list, item);
        break;
      case engine::DrawKind::Rect:
        Rect(item);
        break;
    }
  }
  // Forget uploads of run-time textures that are gone or no longer drawn.
  for (auto it = uploaded_.begin(); it != uploaded_.end();) {
    // An expired token means the engine's texture is gone. One that still lives but went more than
    // 120 frames without being drawn is dropped too; Upload makes and fills it again if it
    // returns.
    if (it->second.token.expired() || frame_ - it->second.lastUsed > 120) {
      SDL_DestroyTexture(it->second.texture);
      it = uploaded_.erase(it);
    } else {
      ++it;
    }
  }
  turnedThisFrame_ = 0;
  for (auto it = prescaled_.begin(); it != prescaled_.end();) {
    // Creatures sway back to the same angles and walk by again: turned copies stay longer.
    if (frame_ - it->second.lastUsed > (it->second.turned ? kKeepTurnedFrames : 30)) {
      it = Forget(it);
    } else {
      ++it;
    }
  }
  texts_->EndFrame();
}

// The frame counter stands still here, so uploads and prescaled copies do not age while the world
// is hidden.
void DrawListPainter::SkipFrame() {
  drawCalls_ = 0;
  texts_->EndFrame();
}

// The software renderer scales a copy that reaches past the screen through a surface as big as
// the whole copy; the wet ground, spread over a big field many screens wide, then cost a hundred
// milliseconds a frame. A copy much larger than the screen is cut to the texels that can be
// seen, each drawn where it was, so only a texel's width of it still reaches past the edge.
bool DrawListPainter::ClipToScreen(SDL_Texture* texture, const SDL_Rect* source, SDL_FRect& target,
                                   SDL_Rect& visible) const {
  int screenW = 0;
  int screenH = 0;
  if (SDL_GetRendererOutputSize(renderer_, &screenW, &screenH) != 0) return false;
  // Both sides must be within twice the screen to be left whole: on a 1280 by 720 output that is
  // up to 2560 by 1440.
  if (target.w <= 2.0f * screenW && target.h <= 2.0f * screenH) return false;
  SDL_Rect whole{0, 0, 0, 0};
  if (source) {
    whole = *source;
  } else if (SDL_QueryTexture(texture, nullptr, nullptr, &whole.w, &whole.h) != 0) {
    return false;
  }
  if (whole.w <= 0 || whole.h <= 0) return false;
  const float perTexelX = target.w / static_cast<float>(whole.w);
  const float perTexelY = target.h / static_cast<float>(whole.h);
  auto span = [](float start, float perTexel, int texels, int screen, int& first, int& last) {
    // With the target starting at -1000, 10 pixels a texel and a screen 1280 wide, the first texel
    // is 100 and the last bound 228. Rounding down at the start and up at the end keeps texels
    // that are partly visible. For a target wholly off the screen both ends clamp to the same
    // value and the span is empty.
    first = std::clamp(static_cast<int>(std::floor((0 - start) / perTexel)), 0, texels);
    last = std::clamp(static_cast<int>(std::ceil((screen - start) / perTexel)), 0, texels);
  };
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  span(target.x, perTexelX, whole.w, screenW, x0, x1);
  span(target.y, perTexelY, whole.h, screenH, y0, y1);
  // The source's own corner is added, so this works for a cell inside an atlas as well as for a
  // whole texture.
  visible = {whole.x + x0, whole.y + y0, x1 - x0, y1 - y0};
  // Continuing the example, texels 100 to 228 land at -1000 + 100 * 10 = 0 and are 1280 wide, so
  // the scale and the place of each texel are unchanged.
  target = {target.x + x0 * perTexelX, target.y + y0 * perTexelY, (x1 - x0) * perTexelX,
            (y1 - y0) * perTexelY};
  return true;
}

// The source may be null for the whole texture. A null texture, an empty item or a fully
// transparent colour draws nothing and is not counted, so callers can pass on the result of a
// failed upload.
void DrawListPainter::Copy(SDL_Texture* texture, const SDL_Rect* source, const DrawItem& item,
                           Color color) {
  if (!texture || item.w <= 0 || item.h <= 0 || color.a <= 0) return;
  SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
  SDL_SetTextureAlphaMod(texture, Byte(color.a));
  const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
  if (item.angle == 0 && flip == 0) {
    // Whole pixels, so that neighbouring tiles meet without a hairline between them.
    const float x0 = std::round(item.x);
    const float y0 = std::round(item.y);
    SDL_FRect target{x0, y0, std::round(item.x + item.w) - x0, std::round(item.y + item.h) - y0};
    // Declared outside the test below because the source pointer may refer to it until the
    // recorder has taken its copy.
    SDL_Rect visibleSource;
    if (ClipToScreen(texture, source, target, visibleSource)) {
      // Clipping left nothing in view.
      if (target.w <= 0 || target.h <= 0) return;
      source = &visibleSource;
    }
    recorder_->Copy(texture, source, target);
  } else {
    const SDL_FRect target{item.x, item.y, item.w, item.h};
    // The pivot is measured from the target's top left corner, in pixels. Turned or mirrored items
    // keep their fractional position.
    const SDL_FPoint centre{item.pivotX, item.pivotY};
    recorder_->CopyRotated(texture, source, target, item.angle, centre,
                           static_cast<SDL_RendererFlip>(flip));
  }
  ++drawCalls_;
}

void DrawListPainter::Sprite(const engine::Graphics& graphics, const DrawItem& item) {
  const SpriteRegion& region = atlas_->Find(graphics, item.sprite, item.variant);
  if (item.color.a <= 0) return;
  // Sliced sprites leave here, so they use neither the prescaled copies nor the flash.
  if (item.slice > 0 && item.slicePixels > 0) {
    Sliced(region, item);
    return;
  }
  if (!CopyPrescaled(region, item)) Copy(region.texture, &region.rect, item, item.color);
  if (item.flash > 0) {
    // The flash is a tinted silhouette laid over the sprite. Its strength is capped at 1 and
    // follows the sprite's own alpha: alpha 0.5 and flash 0.4 give 0.2.
    Copy(region.silhouette, &region.rect, item,
         item.flashColor.WithAlpha(item.color.a * std::min(item.flash, 1.0f)));
  }
}

void DrawListPainter::Sliced(const SpriteRegion& region, const DrawItem& item) {
  // Three columns and three rows: fixed corners, edges stretched one way, the middle both.
  const int border =
      std::clamp(static_cast<int>(std::lround(item.slice * static_cast<float>(region.rect.w))), 1,
                 region.rect.w / 2 - 1);
  // At most half of either side, so opposite corners cannot overlap: 12 pixels in a box 16 wide
  // become 8, and the middle column, now empty, is dropped by Copy.
  const float edge = std::min({item.slicePixels, item.w / 2, item.h / 2});
  const int sx[4] = {region.rect.x, region.rect.x + border, region.rect.x + region.rect.w - border,
                     region.rect.x + region.rect.w};
  const int sy[4] = {region.rect.y, region.rect.y + border, region.rect.y + region.rect.h - border,
                     region.rect.y + region.rect.h};
  // Neighbouring pieces share these edges, and Copy rounds a shared edge to the same pixel for
  // both, so no gap opens between them.
  const float dx[4] = {item.x, item.x + edge, item.x + item.w - edge, item.x + item.w};
  const float dy[4] = {item.y, item.y + edge, item.y + item.h - edge, item.y + item.h};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const SDL_Rect source{sx[column], sy[row], sx[column + 1] - sx[column],
                            sy[row + 1] - sy[row]};
      DrawItem piece = item;
      piece.x = dx[column];
      piece.y = dy[row];
      piece.w = dx[column + 1] - dx[column];
      piece.h = dy[row + 1] - dy[row];
      // The pieces are drawn upright, whatever the item's angle and mirroring.
      piece.angle = 0;
      piece.flipX = piece.flipY = false;
      Copy(region.texture, &source, piece, item.color);
    }
  }
}

// Returns the SDL copy of a run-time texture, making or refilling it when needed; null when SDL
// cannot create one, and the next call then tries again.
SDL_Texture* DrawListPainter::Upload(const engine::RuntimeTexture& source) {
  Uploaded& entry = uploaded_[&source];
  // A new entry has an empty token, which counts as expired too; the texture test tells it from a
  // stale one.
  if (entry.token.expired() && entry.texture) {
    // Another texture now lives where a freed one was.
    SDL_DestroyTexture(entry.texture);
    entry = {};
  }
  entry.lastUsed = frame_;
  if (!entry.texture || entry.width != source.Width() || entry.height != source.Height()) {
    SDL_DestroyTexture(entry.texture);
    entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                      SDL_TEXTUREACCESS_STREAMING, source.Width(), source.Height());
    if (!entry.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture,
                            source.LinearFilter() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    entry.token = source.Token();
    entry.width = source.Width();
    entry.height = source.Height();
    // A newly made SDL texture has no picture yet, so the copy below must run even if the source
    // has not changed.
    const_cast<engine::RuntimeTexture&>(source).MarkDirty();
  }
  if (source.Dirty()) {
    // The engine keeps rows from the bottom up; textures run from the top down.
    const size_t row = static_cast<size_t>(source.Width()) * 4;
    flipped_.resize(row * static_cast<size_t>(source.Height()));
    for (int y = 0; y < source.Height(); ++y) {
      // In a texture 4 rows high, source row 0 goes to row 3 and source row 3 to row 0.
      std::memcpy(&flipped_[static_cast<size_t>(source.Height() - 1 - y) * row],
                  &source.Bytes()[static_cast<size_t>(y) * row], row);
    }
    SDL_UpdateTexture(entry.texture, nullptr, flipped_.data(), static_cast<int>(row));
    // The texture's address stays the same, so without a new version the recorder would take the
    // call for unchanged and leave the old picture on the screen.
    FrameRecorder::Touched(entry.texture);
    const_cast<engine::RuntimeTexture&>(source).ClearDirty();
  }
  return entry.texture;
}

void DrawListPainter::Texture(const DrawItem& item) {
  if (!item.texture) return;
  Copy(Upload(*item.texture), nullptr, item, item.color);
}

void DrawListPainter::Text(const engine::DrawList& list, const DrawItem& item) {
  const TextCache::Entry* entry = texts_->Get(list.TextOf(item), item.fontPixels, item.outline);
  if (!entry || !entry->fill) return;
  // The cache may hold the text at another size than asked for: 18 pixels from a rendering at 20
  // scales by 0.9, so 100 pixels of width become 90.
  const float scale = item.fontPixels / static_cast<float>(entry->renderedSize);
  const float w = static_cast<float>(entry->width) * scale;
  const float h = static_cast<float>(entry->height) * scale;
  // The item's x is the left end, the middle or the right end of the text: with x 200 and a width
  // of 90, the text starts at 200, 155 or 110. Vertically it is centred in the item's height.
  float left = item.x;
  if (item.align == engine::TextAlign::Center) left -= w / 2;
  if (item.align == engine::TextAlign::Right) left -= w;
  const float top = item.y + item.h / 2 - h / 2;
  DrawItem box = item;
  box.angle = 0;
  box.flipX = box.flipY = false;
  // Drawn before the fill, which then covers its inner part. The box grows by the ring on all four
  // sides, and the outline fades with the text: alpha 0.8 times 0.5 gives 0.4.
  if (entry->outline) {
    const float ring = static_cast<float>(entry->outlinePixels) * scale;
    box.x = left - ring;
    box.y = top - ring;
    box.w = w + 2 * ring;
    box.h = h + 2 * ring;
    Copy(entry->outline, nullptr, box,
         item.outlineColor.WithAlpha(item.outlineColor.a * item.color.a));
  }
  box.x = left;
  box.y = top;
  box.w = w;
  box.h = h;
  Copy(entry->fill, nullptr, box, item.color);
}

void DrawListPainter::Rect(const DrawItem& item) {
  if (item.color.a <= 0) return;
  // Blend mode and colour go to the renderer first, because the recorder reads both from it when
  // the fill is recorded.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b),
                         Byte(item.color.a));
  const SDL_FRect rect{item.x, item.y, item.w, item.h};
  recorder_->Fill(rect);
  ++drawCalls_;
}

}  // namespace backend
