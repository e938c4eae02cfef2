/*
 * Turns a JSON map of sprites into painted cells on shared texture pages and tells callers where
 * each cell lies. Load comes first, since it settles the font, the cell size and the definitions
 * that all later painting reads. Find reduces a name and variant to a key; on a miss it paints a
 * canvas through PaintDefinition, and Store copies that to a page. PaintPending goes through the
 * same Find, so a sprite is painted once whichever of them reaches it first. Missing fonts,
 * recipes or definitions end in a plain shape and a log line.
 */
#include "backend/sdl/sprite_atlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "engine/core/log.h"
#include "engine/render/graphics.h"
#include "engine/render/tile.h"

namespace backend {

namespace {

using engine::Color;
using engine::Vec2;
using nlohmann::json;

constexpr int kEmojiPointSize = 109;  // the font's one bitmap strike, 136 x 128 pixels

Color HueColor(const std::string& name) {
  // A steady, soft colour per unknown name, so that two unknown things look different.
  uint32_t h = 2166136261u;
  for (unsigned char c : name)
    h = (h ^ c) * 16777619u;
  // The hash picks a degree, and hue counts in sixths of the circle. At 90 degrees hue is 1.5 and
  // x is 0.5, so the second entry gives {0.5, 1, 0}.
  const float hue = static_cast<float>(h % 360) / 60.0f;
  const float x = 1 - std::abs(std::fmod(hue, 2.0f) - 1);
  const std::array<Color, 6> sextants = {Color{1, x, 0, 1}, {x, 1, 0, 1}, {0, 1, x, 1},
                                         {0, x, 1, 1},      {x, 0, 1, 1}, {1, 0, x, 1}};
  const Color pure = sextants[static_cast<size_t>(hue) % 6];
  return Color::Lerp(pure, {0.85f, 0.85f, 0.85f, 1}, 0.45f);
}

}  // namespace

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, engine::Log& log)
    : renderer_(renderer), log_(&log) {
  // The software renderer's textures start cleared; other drivers' may hold anything.
  SDL_RendererInfo info{};
  // A renderer that can't be identified counts as one that needs clearing: that costs only an
  // upload per page.
  clearPages_ = SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name ||
                std::string_view(info.name) != "software";
}

// Must run while the renderer and SDL_ttf are still alive, because the textures belong to the one
// and the font to the other.
SpriteAtlas::~SpriteAtlas() {
  for (Page& page : pages_) {
    SDL_DestroyTexture(page.texture);
    SDL_DestroyTexture(page.silhouette);
  }
  if (emoji_) TTF_CloseFont(emoji_);
}

std::string SpriteAtlas::FindFont(const std::string& family) {
  const std::string command = "fc-match -f '%{family}|%{file}' '" + family + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string out;
  std::array<char, 512> buffer{};
  // Output longer than the buffer arrives in pieces, so they are joined before the bar is looked
  // for.
  while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
    out += buffer.data();
  pclose(pipe);
  const size_t bar = out.rfind('|');
  if (bar == std::string::npos) return {};
  // fontconfig always answers with something; only the family asked for will do.
  if (out.substr(0, bar).find(family) == std::string::npos) return {};
  return out.substr(bar + 1);
}

// Absent keys keep the defaults of Definition, and colours FromHex rejects are passed over. A
// value of the wrong JSON type throws, which Load catches sprite by sprite.
SpriteAtlas::Definition SpriteAtlas::Parse(const std::string& name, const json& value) const {
  Definition d;
  d.name = name;
  d.emoji = value.value("emoji", "");
  d.recipe = value.value("procedural", "");
  d.scale = value.value("scale", d.scale);
  d.looks = std::clamp(value.value("looks", 1), 1, 8);
  if (value.contains("offset"))
    d.offset = {value["offset"].at(0).get<float>(), value["offset"].at(1).get<float>()};
  if (auto c = Color::FromHex(value.value("color", ""))) d.color = *c;
  // Held in a local because items() only refers to the object: a temporary would be gone while the
  // loop runs.
  const json colors = value.value("colors", json::object());
  for (const auto& [key, hex] : colors.items()) {
    if (auto c = Color::FromHex(hex.get<std::string>())) d.colors[key] = *c;
  }
  const json layers = value.value("layers", json::array());
  for (const json& layer : layers) {
    // All layers share one cell, so a single neighbour-aware layer makes the whole sprite depend
    // on its neighbours.
    d.layers.push_back(Parse(name, layer));
    d.neighbourAware = d.neighbourAware || d.layers.back().neighbourAware;
  }
  d.neighbourAware = d.neighbourAware || IsNeighbourAware(d.recipe);
  if (value.contains("links")) {
    // Starts from 0, not -1, so that an empty "links" still fixes the mask, to no neighbours at
    // all. "NE" gives kNorth | kEast; other letters add nothing.
    d.fixedMask = 0;
    for (char side : value["links"].get<std::string>()) {
      d.fixedMask |= side == 'N'   ? engine::kNorth
                     : side == 'E' ? engine::kEast
                     : side == 'S' ? engine::kSouth
                     : side == 'W' ? engine::kWest
                                   : 0;
    }
    // With its mask fixed the sprite needs no cell per neighbourhood, and can be queued for early
    // painting if it has one look.
    d.neighbourAware = false;
  }
  return d;
}

void SpriteAtlas::Load(const std::string& mapPath, const std::string& emojiFont) {
  std::string fontPath = emojiFont;
  if (fontPath.empty()) fontPath = FindFont("Noto Color Emoji");
  if (fontPath != "none" && !fontPath.empty()) {
    emoji_ = TTF_OpenFont(fontPath.c_str(), kEmojiPointSize);
  }
  if (!emoji_) {
    log_->Warning(
        "No colour emoji font (Noto Color Emoji, package fonts-noto-color-emoji): "
        "creatures, crops and items are drawn as plain shapes");
  }

  std::ifstream file(mapPath);
  // Exceptions are turned off here: broken JSON comes back as a discarded value, which the next
  // check catches.
  json document = file ? json::parse(file, nullptr, false) : json();
  if (!file || document.is_discarded() || !document.contains("sprites")) {
    log_->Error("No sprite map at " + mapPath + ": everything is drawn as plain shapes");
    return;
  }
  // Set before anything is painted, since canvases and page positions are all measured in cells of
  // this size.
  cell_ = std::clamp(document.value("cell", 128), 16, 256);
  for (const auto& [name, value] : document["sprites"].items()) {
    try {
      // Parse runs before the entry is made, so a malformed sprite leaves no definition behind and
      // is later drawn through Unknown.
      definitions_[name] = Parse(name, value);
    } catch (const std::exception& error) {
      log_->Error("Sprite '" + name + "' in " + mapPath + " is malformed: " + error.what());
    }
  }
  // Everything that does not depend on neighbours is painted soon, a few at a time, or at once
  // when it is asked for: the first frame needs only the few sprites it shows.
  for (const auto& [name, definition] : definitions_) {
    // The queue points at the map's own keys, which stay put as long as their entries do.
    if (!definition.Varies()) pending_.push_back(&name);
  }
}

// The budget is checked between sprites, so one slow painting can overrun it. A negative budget
// counts as zero.
bool SpriteAtlas::PaintPending(double budgetSeconds) {
  const Uint64 start = SDL_GetPerformanceCounter();
  const auto budget = static_cast<Uint64>(std::max(0.0, budgetSeconds) *
                                          static_cast<double>(SDL_GetPerformanceFrequency()));
  bool painted = false;
  while (next_ < pending_.size()) {
    // One painting at least, so that every call brings the end nearer.
    if (painted && SDL_GetPerformanceCounter() - start >= budget) break;
    const size_t before = regions_.size();
    Find(*pending_[next_++], 0);
    // A sprite already painted on request adds no region, so passing over it doesn't count as this
    // call's one painting.
    painted = painted || regions_.size() != before;
  }
  return next_ < pending_.size();
}

// False when there is no font, when rendering fails or when the glyph comes out fully transparent;
// PaintDefinition then falls back to a plain shape.
bool SpriteAtlas::PaintEmoji(const Definition& definition, PixelCanvas& canvas) {
  if (!emoji_) return false;
  SDL_Surface* rendered =
      TTF_RenderUTF8_Blended(emoji_, definition.emoji.c_str(), {255, 255, 255, 255});
  SDL_Surface* surface =
      rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  SDL_FreeSurface(rendered);
  if (!surface) return false;
  // Fit the glyph into the cell, keeping its shape, reduced smoothly.
  const float target = static_cast<float>(canvas.Width()) * definition.scale;
  // The longer side sets the factor. A 136 x 128 surface in a 128 cell at scale 0.92 aims for
  // 117.76, giving 118 x 111 pixels with left 5 and top 8 before the offset.
  const float factor = target / static_cast<float>(std::max(surface->w, surface->h));
  const int w = std::max(1, static_cast<int>(std::lround(surface->w * factor)));
  const int h = std::max(1, static_cast<int>(std::lround(surface->h * factor)));
  const int left =
      (canvas.Width() - w) / 2 + static_cast<int>(definition.offset.x * canvas.Width());
  // Offsets are fractions of the cell. Rows run top down, so y is subtracted and a positive offset
  // lifts the picture.
  const int top =
      (canvas.Height() - h) / 2 - static_cast<int>(definition.offset.y * canvas.Height());
  const std::vector<uint8_t> small = Resample(static_cast<const uint8_t*>(surface->pixels),
                                              surface->w, surface->h, surface->pitch, w, h);
  bool any = false;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = &small[static_cast<size_t>(y * w + x) * 4];
      if (p[3] == 0) continue;
      any = true;
      canvas.Over(left + x, top + y, p);
    }
  }
  SDL_FreeSurface(surface);
  return any;
}

// Layers win over a recipe, and a recipe over an emoji. Layers are painted in their listed order
// onto the same canvas, with the variant and look chosen for the outermost sprite.
void SpriteAtlas::PaintDefinition(const Definition& definition, int variant, int look,
                                  PixelCanvas& canvas) {
  if (!definition.layers.empty()) {
    for (const Definition& layer : definition.layers)
      PaintDefinition(layer, variant, look, canvas);
    return;
  }
  if (!definition.recipe.empty()) {
    if (!PaintProcedural(definition.recipe, variant, look, definition.colors, canvas)) {
      // One set remembers both kinds of warning; the prefix keeps recipe names apart from sprite
      // names.
      if (reportedEmoji_.insert("recipe:" + definition.recipe).second) {
        log_->Warning("Unknown art recipe '" + definition.recipe + "' for sprite '" +
                      definition.name + "': drawn as a plain shape");
      }
      PaintPlainShape(definition.color, canvas);
    }
    return;
  }
  if (!definition.emoji.empty() && PaintEmoji(definition, canvas)) return;
  // Without a font Load has already warned once for all sprites, so nothing is logged for each.
  if (emoji_ && reportedEmoji_.insert(definition.name).second) {
    log_->Warning("The emoji font has no picture for sprite '" + definition.name +
                  "': drawn as a plain shape");
  }
  PaintPlainShape(definition.color, canvas);
}

// Expects a canvas of exactly one cell, as its bytes are uploaded into a cell-sized rectangle.
SpriteRegion SpriteAtlas::Store(const PixelCanvas& canvas) {
  const int perPage = pageCells_ * pageCells_;
  if (pages_.empty() || pages_.back().used >= perPage) {
    Page page;
    const int side = cell_ * pageCells_;
    page.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, side, side);
    page.silhouette =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, side, side);
    // Clear pages: cells not painted yet must not show garbage at their edges.
    std::vector<uint8_t> clear(clearPages_ ? static_cast<size_t>(side) * side * 4 : 0, 0);
    for (SDL_Texture* texture : {page.texture, page.silhouette}) {
      if (!texture) continue;
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
      if (clearPages_) SDL_UpdateTexture(texture, nullptr, clear.data(), side * 4);
    }
    pages_.push_back(page);
  }
  Page& page = pages_.back();
  const int index = page.used++;
  SpriteRegion region;
  region.texture = page.texture;
  region.silhouette = page.silhouette;
  // Cells fill row by row: with 8 per side and 128 pixel cells, index 10 lands at x 256, y 128.
  region.rect = {(index % pageCells_) * cell_, (index / pageCells_) * cell_, cell_, cell_};
  SDL_UpdateTexture(page.texture, &region.rect, canvas.Bytes().data(), canvas.Width() * 4);
  // Only the colour turns white; alpha is kept, so the silhouette has the sprite's exact outline
  // and soft edges.
  std::vector<uint8_t> white = canvas.Bytes();
  for (size_t i = 0; i < white.size(); i += 4)
    white[i] = white[i + 1] = white[i + 2] = 255;
  SDL_UpdateTexture(page.silhouette, &region.rect, white.data(), canvas.Width() * 4);
  // A deque doesn't move its elements when it grows at the end, so the pointers held by earlier
  // regions stay valid.
  pixels_.push_back(canvas.Bytes());
  region.pixels = &pixels_.back();
  region.opaque = true;
  for (size_t i = 3; i < canvas.Bytes().size(); i += 4)
    region.opaque = region.opaque && canvas.Bytes()[i] == 255;
  return region;
}

const SpriteRegion& SpriteAtlas::Unknown(const std::string& name) {
  // The question mark keeps these cells apart from defined sprites. As the result is kept, each
  // unknown name is logged and painted once.
  auto key = std::pair<std::string, int>{"?" + name, 0};
  if (auto it = regions_.find(key); it != regions_.end()) return it->second;
  log_->Warning("Unknown sprite '" + name + "': drawn as a plain shape");
  PixelCanvas canvas(cell_, cell_);
  PaintPlainShape(HueColor(name), canvas);
  return regions_.emplace(key, Store(canvas)).first->second;
}

// The low eight bits of the variant are the neighbours, the next eight pick the look. The
// reference stays good for the atlas's lifetime, since map entries don't move and none is erased.
const SpriteRegion& SpriteAtlas::Find(const std::string& name, int variant) {
  auto it = definitions_.find(name);
  if (it == definitions_.end()) return Unknown(name);
  const Definition& definition = it->second;
  const int mask = definition.fixedMask >= 0   ? definition.fixedMask
                   : definition.neighbourAware ? (variant & 0xFF)
                                               : 0;
  const int look = definition.looks > 1 ? ((variant >> 8) & 0xFF) % definition.looks : 0;
  // For a neighbour-aware sprite with two looks, variant 0x0305 gives mask 5 and look 3 % 2 = 1,
  // so the key is 261. Parts the sprite ignores become 0, so that all variants share one cell.
  auto key = std::pair<std::string, int>{name, mask | (look << 8)};
  if (auto found = regions_.find(key); found != regions_.end()) return found->second;
  PixelCanvas canvas(cell_, cell_);
  PaintDefinition(definition, mask, look, canvas);
  return regions_.emplace(key, Store(canvas)).first->second;
}

// Numbers out of range get an empty region with no texture. A reference into byIdRegion_ holds
// only until a later call makes that vector grow.
const SpriteRegion& SpriteAtlas::Find(const engine::Graphics& graphics, int spriteId, int variant) {
  static const SpriteRegion kNone;
  if (spriteId < 0 || static_cast<size_t>(spriteId) >= graphics.SpriteCount()) return kNone;
  const auto id = static_cast<size_t>(spriteId);
  // Sprites registered since the last call start unresolved; those already resolved keep their
  // state.
  if (id >= byIdState_.size()) {
    byIdState_.resize(graphics.SpriteCount(), 0);
    byIdRegion_.resize(graphics.SpriteCount());
  }
  if (byIdState_[id] == 0) {
    const std::string& name = graphics.SpriteName(spriteId);
    auto it = definitions_.find(name);
    const bool aware = it != definitions_.end() && it->second.Varies();
    byIdState_[id] = aware ? 2 : 1;
    // Unknown names are resolved here too, so their plain shape is also found without a lookup
    // from then on.
    if (!aware) byIdRegion_[id] = Find(name, 0);
  }
  if (byIdState_[id] == 1) return byIdRegion_[id];
  // Varying sprites still go by name, because their region depends on the variant of this very
  // draw.
  return Find(graphics.SpriteName(spriteId), variant);
}

}  // namespace backend
