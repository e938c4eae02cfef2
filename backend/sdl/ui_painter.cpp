/*
 * Draws the interface in two passes per layer, so that hidden pixels can be left out. Plan
 * collects the draw items, resolves their clips, fetches cached textures for plain shapes and
 * records the opaque areas; Draw then walks the same list in order and cuts away from each shape
 * what later opaque ones cover. Images and texts without a planned shape are drawn directly, from
 * ready-made copies where possible and otherwise from tinted textures or geometry. A frame runs
 * BeginFrame, Plan before Draw for each layer, then EndFrame, and both passes share screen_ and
 * the layer's lists.
 */
#include "backend/sdl/ui_painter.h"

#include <algorithm>
#include <cmath>

#include "backend/sdl/frame_recorder.h"
#include "backend/sdl/sprite_atlas.h"
#include "backend/sdl/text_cache.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace backend {

namespace {

SDL_Color ToSdl(engine::Color c) {
  // Clamps first, then rounds to nearest: 0.5 becomes 127.5 + 0.5, so 128.
  auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Negative sizes count as zero, so a degenerate rectangle cannot lower the pixel count.
long AreaOf(SDL_FRect r) {
  return static_cast<long>(std::max(0.0f, r.w) * std::max(0.0f, r.h));
}

// Texts name their copies apart from sprites, which are named by where their pixels live.
constexpr uint64_t kTextOwner = uint64_t{1} << 63;

SDL_Rect Moved(SDL_Rect r, int dx, int dy) {
  return {r.x + dx, r.y + dy, r.w, r.h};
}

}  // namespace

UiPainter::UiPainter(SDL_Renderer* renderer, FrameRecorder& recorder, SpriteAtlas& atlas,
                     TextCache& texts)
    : renderer_(renderer),
      recorder_(&recorder),
      atlas_(&atlas),
      texts_(&texts),
      shapes_(renderer),
      copies_(renderer) {
  SDL_RendererInfo info{};
  // If the query fails this stays false, and sprites and texts are drawn straight from their
  // textures.
  software_ =
      SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Belongs before the first Draw of a frame, since both layers add to the same counters.
void UiPainter::BeginFrame() {
  drawCalls_ = 0;
  blendedPixels_ = 0;
}

// The items point at live graphics and the plans at cached shapes, so both must survive until the
// matching Draw.
void UiPainter::Plan(const engine::UiSystem& ui, bool behindWorld) {
  layer_ = &layers_[behindWorld ? 1 : 0];
  layer_->items.clear();
  ui.CollectDrawItems(layer_->items, behindWorld);
  const engine::Vec2 size = ui.ScreenSize();
  const engine::Rect screen{0, 0, size.x, size.y};
  screen_ = {0, 0, static_cast<int>(std::ceil(size.x)), static_cast<int>(std::ceil(size.y))};
  // Plans run parallel to items by index. An item skipped below keeps the default plan, which
  // draws nothing and covers nothing.
  layer_->plans.assign(layer_->items.size(), {});
  layer_->covers.clear();
  for (size_t i = 0; i < layer_->items.size(); ++i) {
    const auto& item = layer_->items[i];
    if (item.rect.width <= 0 || item.rect.height <= 0) continue;
    if (!item.clip.Overlaps(item.rect)) continue;
    ItemPlan& plan = layer_->plans[i];
    plan.draw = true;
    // A clip equal to the screen becomes exactly screen_, which Clip later recognises and turns
    // into no clipping at all.
    plan.clip = item.clip == screen ? screen_
                                    : SDL_Rect{static_cast<int>(std::floor(item.clip.x)),
                                               static_cast<int>(std::floor(item.clip.y)),
                                               static_cast<int>(std::ceil(item.clip.width)),
                                               static_cast<int>(std::ceil(item.clip.height))};
    // Comes after the clip is set, because the recorded covers are cut to it.
    PlanShape(item, ui.ScaleOf(item.graphic->gameObject()), plan);
  }
  // One cover has to contain the whole screen by itself; two halves side by side do not count.
  layer_->coversScreen =
      std::any_of(layer_->covers.begin(), layer_->covers.end(), [this](const SDL_Rect& cover) {
        SDL_Rect both;
        return SDL_IntersectRect(&cover, &screen_, &both) && SDL_RectEquals(&both, &screen_);
      });
}

void UiPainter::Draw(const engine::UiSystem& ui, bool behindWorld) {
  // Chosen again because the other layer may have been planned in between.
  layer_ = &layers_[behindWorld ? 1 : 0];
  // Geometry without a texture takes its blending from the renderer's draw mode, not from a
  // texture.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (size_t i = 0; i < layer_->items.size(); ++i) {
    const ItemPlan& plan = layer_->plans[i];
    if (!plan.draw) continue;
    Clip(plan.clip);
    // A null shape means either not a plain image or that no cached shape was obtained; both take
    // the general path below.
    if (plan.shape) {
      DrawShape(i);
      continue;
    }
    const auto& item = layer_->items[i];
    const float scale = ui.ScaleOf(item.graphic->gameObject());
    if (const auto* image = dynamic_cast<const engine::Image*>(item.graphic)) {
      Image(*image, item.rect, scale);
    } else if (const auto* text = dynamic_cast<const engine::Text*>(item.graphic)) {
      Text(*text, item.rect, scale);
    }
  }
  // Lifts the last item's clip so that it does not crop whatever is drawn next.
  recorder_->Clip(nullptr);
}

void UiPainter::EndFrame() {
  shapes_.EndFrame();
  copies_.EndFrame();
}

void UiPainter::PlanShape(const engine::UiSystem::DrawItem& item, float scale, ItemPlan& plan) {
  const auto* image = dynamic_cast<const engine::Image*>(item.graphic);
  // Leaving plan.shape null sends the item through Image or Text instead.
  if (!image || !image->sprite.empty()) return;
  const engine::Color color = image->FinalColor();
  // The fill shortens the shape from the right: 200 wide at 0.25 is 50.
  const float w = item.rect.width * std::clamp(image->fillAmount, 0.0f, 1.0f);
  // Image applies the same two limits, so an item rejected here is not drawn there either.
  if (color.a <= 0.002f || w <= 0.5f) return;
  const SDL_Color c = ToSdl(color);
  // Big panels keep to whole pixels, as they always did; small shapes keep their place.
  const bool whole = w * item.rect.height >= kWholePixelArea;
  plan.shape =
      shapes_.Get({item.rect.x, item.rect.y, w, item.rect.height}, image->cornerRadius * scale,
                  image->outline * scale, c, whole, plan.target);
  if (!plan.shape) return;
  plan.alpha = c.a;
  // Only a fully opaque shape hides what lies under it; a see-through one records no covers.
  if (plan.alpha < 255) return;
  // This item's covers are appended in one run, so a start and a count are enough to find them
  // again.
  plan.firstCover = static_cast<int>(layer_->covers.size());
  for (const SDL_Rect& solid : *plan.shape->solid) {
    // Solid parts are relative to the shape's texture: with the target at (100, 50), one at (8, 0)
    // lands at (108, 50).
    const SDL_Rect onScreen = Moved(solid, plan.target.x, plan.target.y);
    SDL_Rect cover;
    if (SDL_IntersectRect(&onScreen, &plan.clip, &cover)) layer_->covers.push_back(cover);
  }
  plan.coverCount = static_cast<int>(layer_->covers.size()) - plan.firstCover;
}

void UiPainter::DrawShape(size_t index) {
  const ItemPlan& plan = layer_->plans[index];
  // Starts from the whole target and only shrinks: by the clip, the screen, then later covers. The
  // set is a member reused from shape to shape, so it holds nothing of value between calls.
  visible_ = RectSet(plan.target);
  visible_.Intersect(plan.clip);
  visible_.Intersect(screen_);
  // Whatever a solid shape drawn later covers would only be painted over.
  for (size_t later = index + 1; later < layer_->plans.size() && !visible_.Empty(); ++later) {
    const ItemPlan& other = layer_->plans[later];
    for (int k = 0; k < other.coverCount; ++k) {
      const SDL_Rect& cover = layer_->covers[static_cast<size_t>(other.firstCover + k)];
      // Covers that miss the target are passed over, as subtracting them would change nothing.
      if (SDL_HasIntersection(&cover, &plan.target)) visible_.Subtract(cover);
    }
  }
  if (visible_.Empty()) return;
  SDL_Texture* texture = plan.shape->texture;
  auto copy = [&](const RectSet& pieces) {
    for (const SDL_Rect& piece : pieces.Pieces()) {
      // Source and destination have the same size, so the texture is copied pixel for pixel
      // without scaling.
      const SDL_Rect source = Moved(piece, -plan.target.x, -plan.target.y);
      recorder_->Copy(texture, &source, piece);
      ++drawCalls_;
    }
  };
  if (plan.alpha == 255) {
    // The solid parts are one colour: filled, which is a plain store of pixels.
    const SDL_Color c = plan.shape->color;
    // Safe only at alpha 255, where replacing the pixels and blending over them give the same
    // result. These fills are therefore left out of blendedPixels_.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    for (const SDL_Rect& solid : *plan.shape->solid) {
      part_ = visible_;
      part_.Intersect(Moved(solid, plan.target.x, plan.target.y));
      if (part_.Empty()) continue;
      recorder_->Fill(part_.Pieces().data(), static_cast<int>(part_.Pieces().size()));
      ++drawCalls_;
    }
    // Restored because geometry drawn for later items relies on blending.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // What remains outside the solid parts, such as soft edges, still needs the blended copy at
    // the end.
    part_ = visible_;
    for (const SDL_Rect& solid : *plan.shape->solid)
      part_.Subtract(Moved(solid, plan.target.x, plan.target.y));
  } else if (plan.shape->plain) {
    // See-through: the solid parts are one colour at one alpha, blended from the plain copy.
    SDL_SetTextureBlendMode(plan.shape->plain, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(plan.shape->plain, plan.alpha);
    part_ = visible_;
    for (const SDL_Rect& solid : *plan.shape->solid) {
      // Cut from visible_ and not from part_, so the solid rectangles must not overlap: a shared
      // area would be blended twice and come out denser.
      inside_ = visible_;
      inside_.Intersect(Moved(solid, plan.target.x, plan.target.y));
      for (const SDL_Rect& piece : inside_.Pieces()) {
        const SDL_Rect source = Moved(piece, -plan.target.x, -plan.target.y);
        recorder_->Copy(plan.shape->plain, &source, piece);
        ++drawCalls_;
      }
      blendedPixels_ += inside_.Area();
      part_.Subtract(Moved(solid, plan.target.x, plan.target.y));
    }
  } else {
    // Without a plain copy the whole visible area goes through the shape's own texture.
    part_ = visible_;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Set on every draw, since the cached texture keeps the alpha of its previous use.
  SDL_SetTextureAlphaMod(texture, plan.alpha);
  copy(part_);
  blendedPixels_ += part_.Area();
}

void UiPainter::Clip(const SDL_Rect& clip) {
  if (SDL_RectEquals(&clip, &screen_)) {
    recorder_->Clip(nullptr);
    return;
  }
  recorder_->Clip(&clip);
}

void UiPainter::Image(const engine::Image& image, const engine::Rect& rect, float scale) {
  const engine::Color color = image.FinalColor();
  if (color.a <= 0.002f) return;
  // A partly filled image narrows its target, and a sprite is then fitted into that narrower
  // rectangle.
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
  // A sprite with no texture or an empty region is skipped without drawing; the size test also
  // protects the divisions below.
  if (!region.texture || region.rect.w <= 0 || region.rect.h <= 0) return;
  if (keepAspect) {
    // The smaller ratio wins: a 32 x 16 region in 100 x 100 scales by 3.125 to 100 x 50, centred
    // with 25 above and below.
    const float fit = std::min(target.w / static_cast<float>(region.rect.w),
                               target.h / static_cast<float>(region.rect.h));
    const float w = region.rect.w * fit;
    const float h = region.rect.h * fit;
    target = {target.x + (target.w - w) * 0.5f, target.y + (target.h - h) * 0.5f, w, h};
  }
  const SDL_Color c = ToSdl(color);
  if (region.pixels) {
    SDL_Surface* pixels = nullptr;
    const SDL_Rect whole{0, 0, region.rect.w, region.rect.h};
    // The address of the pixel buffer serves as the owner's name, so regions sharing a buffer
    // share a name.
    const auto owner = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(region.pixels));
    // The source surface is only needed to make a new copy. The size is cut to whole pixels
    // exactly as CopyAsShown does, so both look for the same copy.
    if (!copies_.Find(owner, whole, static_cast<int>(target.w), static_cast<int>(target.h), c)) {
      // The surface borrows the sprite's pixels, so freeing it below leaves the buffer itself
      // alone.
      pixels = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(region.pixels->data()),
                                                  region.rect.w, region.rect.h, 32,
                                                  region.rect.w * 4, SDL_PIXELFORMAT_RGBA32);
    }
    const bool drawn = CopyAsShown(owner, pixels, whole, target, c);
    SDL_FreeSurface(pixels);
    if (drawn) return;
  }
  SDL_SetTextureColorMod(region.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(region.texture, c.a);
  recorder_->Copy(region.texture, &region.rect, target);
  blendedPixels_ += AreaOf(target);
  // The tint lives on the texture, so without the reset a later draw from it could inherit this
  // colour.
  SDL_SetTextureColorMod(region.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(region.texture, 255);
  ++drawCalls_;
}

// `source` may be null only if the wanted copy already exists; otherwise Make needs it. Nothing is
// drawn when this returns false, so the caller can fall back to the texture.
bool UiPainter::CopyAsShown(uint64_t owner, SDL_Surface* source, const SDL_Rect& from,
                            const SDL_FRect& target, SDL_Color color) {
  // Where the software renderer itself would put the picture: its corner and size cut to
  // whole pixels.
  const SDL_Rect shown{static_cast<int>(target.x), static_cast<int>(target.y),
                       static_cast<int>(target.w), static_cast<int>(target.h)};
  // Sizes are truncated, so a target 0.9 wide becomes 0 here.
  if (!software_ || !ScaledCopies::Fits(shown.w, shown.h)) return false;
  SDL_Texture* copy = copies_.Find(owner, from, shown.w, shown.h, color);
  if (!copy) copy = copies_.Make(owner, source, from, shown.w, shown.h, color);
  if (!copy) return false;
  // The alpha is applied at draw time.
  SDL_SetTextureAlphaMod(copy, color.a);
  recorder_->Copy(copy, nullptr, shown);
  blendedPixels_ += static_cast<long>(shown.w) * shown.h;
  ++drawCalls_;
  return true;
}

// The vertex and index buffers belong to geometry_ and are replaced by the next Build, so they are
// handed on at once.
void UiPainter::RoundedRect(SDL_FRect rect, float radius, engine::Color color, float ring) {
  geometry_.Build(rect, radius, ToSdl(color), ring);
  recorder_->Geometry(nullptr, geometry_.Vertices().data(),
                      static_cast<int>(geometry_.Vertices().size()), geometry_.Indices().data(),
                      static_cast<int>(geometry_.Indices().size()));
  // Counts the full rectangle, even where a ring or rounded corners leave part of it untouched.
  blendedPixels_ += AreaOf(rect);
  ++drawCalls_;
}

void UiPainter::Text(const engine::Text& text, const engine::Rect& rect, float scale) {
  const engine::Color color = text.FinalColor();
  if (color.a <= 0.002f || !texts_->Available()) return;
  const float pixels = text.PixelSize();
  const SDL_Color c = ToSdl(color);
  // Lets the text lay out its pieces with the same cached fonts that draw them.
  const engine::TextMeasure measure = [this](std::string_view s, float px) {
    return texts_->Measure(s, px);
  };
  for (const auto& line : text.Lines()) {
    for (const auto& run : line.runs) {
      const float x = rect.x + run.x;
      const float y = rect.y + line.y;
      if (!run.icon.empty()) {
        const engine::Vec2 o = text.GlyphOffset(run.index) * scale;
        // Icons fill a square as high as the text and are tinted white, so they keep their own
        // colours and take only the text's alpha.
        Sprite(run.icon, {x + o.x, y + o.y, pixels, pixels}, {1, 1, 1, color.a}, true);
        continue;
      }
      for (const auto& piece : text.Pieces(run, pixels, measure)) {
        const TextCache::Entry* entry = texts_->Get(std::string(piece.text), pixels, 0);
        // An entry can exist without a fill texture when rendering failed.
        if (!entry || !entry->fill) continue;
        // Brings the rounded size back to the one wanted: text for 30.6 px rendered at 32 is drawn
        // at about 0.956.
        const float k = pixels / static_cast<float>(std::max(1, entry->renderedSize));
        // Whole pixels: a glyph texture drawn between pixels is smeared by the filtering and
        // reads thinner than its neighbours.
        SDL_FRect target{std::round(x + piece.x + piece.offset.x * scale),
                         std::round(y + piece.offset.y * scale), entry->width * k,
                         entry->height * k};
        const SDL_Rect whole{0, 0, entry->width, entry->height};
        // Line ids count up from 1 and leave the top bit free, so the owner stays unique per
        // rendered line.
        const uint64_t owner = kTextOwner | entry->id;
        auto draw = [&](const SDL_FRect& at) {
          // The texture path below is the fallback, and it resets the tint because the entry is
          // reused in other colours.
          if (CopyAsShown(owner, entry->fillPixels, whole, at, c)) return;
          SDL_SetTextureColorMod(entry->fill, c.r, c.g, c.b);
          SDL_SetTextureAlphaMod(entry->fill, c.a);
          recorder_->Copy(entry->fill, nullptr, at);
          SDL_SetTextureColorMod(entry->fill, 255, 255, 255);
          SDL_SetTextureAlphaMod(entry->fill, 255);
          blendedPixels_ += AreaOf(at);
          ++drawCalls_;
        };
        draw(target);
        // The shift is a whole number of pixels and at least one, so the second pass stays on the
        // pixel grid: 16 px text moves by 1, 40 px by 2.
        if (text.bold) {
          // A second pass a fraction of a pixel to the right thickens the strokes.
          target.x += std::max(1.0f, std::round(pixels * 0.05f));
          draw(target);
        }
      }
    }
  }
}

}  // namespace backend
