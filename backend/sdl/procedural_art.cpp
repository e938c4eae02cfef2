/*
 * Paints the game's tiles, markers, panels and small objects from a recipe name and a palette,
 * with no image files. PaintProcedural compares the name with its known recipes and runs the
 * matching painter, which takes its colours through Pick and composites shapes or per-pixel
 * shaders onto the caller's canvas. Later shapes cover earlier ones, so shadows and outlines have
 * to be painted before the fills above them. Sizes are mostly fractions of the canvas width, which
 * stands for both dimensions, so the layouts assume a square canvas. Variation comes from Hash
 * with fixed seeds and no state is kept between calls, so the same arguments give the same
 * picture.
 */
#include "backend/sdl/procedural_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/render/tile.h"

namespace backend {

namespace {

using engine::Color;
using engine::Vec2;

// A colour in the palette wins over the built-in one, so a recipe can be recoloured key by key.
// The fallback must be a valid hex colour, because the parse result is dereferenced without a
// check.
Color Pick(const Palette& colors, const char* name, const char* fallback) {
  if (auto it = colors.find(name); it != colors.end()) return it->second;
  return *Color::FromHex(fallback);
}

// A factor below 1 darkens and one above 1 lightens. Clamping keeps a bright channel in range, for
// example 0.8 * 1.6 = 1.28 becomes 1, and alpha passes through unchanged so that translucency
// survives.
Color Shade(Color c, float factor) {
  return {std::clamp(c.r * factor, 0.0f, 1.0f), std::clamp(c.g * factor, 0.0f, 1.0f),
          std::clamp(c.b * factor, 0.0f, 1.0f), c.a};
}

bool Has(int mask, int bit) {
  return (mask & bit) != 0;
}

// Smooth noise that repeats every `period` pixels, so that tiles join without a seam.
float TileNoise(Vec2 p, float cell, int period, int seed) {
  // The pattern repeats after this many cells: a period of 128 with 64-pixel cells gives 2, with
  // 16-pixel cells 8. The period must be a multiple of the cell size for the repeat to fall
  // exactly on the tile border. At least one cell is kept so that the modulo below never divides
  // by zero.
  const int cells = std::max(1, static_cast<int>(static_cast<float>(period) / cell));
  const float fx = p.x / cell;
  const float fy = p.y / cell;
  const int x0 = static_cast<int>(std::floor(fx));
  const int y0 = static_cast<int>(std::floor(fy));
  auto at = [&](int x, int y) {
    // The remainder of a negative number is negative in C++, hence the second addition and modulo.
    // With 2 cells, column 2 wraps to column 0, so the right border of a tile uses the same corner
    // values as the left one.
    return Hash(((x % cells) + cells) % cells, ((y % cells) + cells) % cells, seed);
  };
  // This curve is flat at 0 and 1, which hides the grid lines that plain linear blending would
  // show as creases.
  auto smooth = [](float t) { return t * t * (3 - 2 * t); };
  const float tx = smooth(fx - static_cast<float>(x0));
  const float ty = smooth(fy - static_cast<float>(y0));
  const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
  const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
  return top + (bottom - top) * ty;
}

// Ground with soft light and dark patches and a few specks.
Color Ground(Vec2 p, Color base, Color dark, Color light, int seed, int look = 0,
             float contrast = 0.8f, int period = 128) {
  // The weights add up to 1, so the mix stays within the range of the two noises: broad patches
  // from the 64-pixel cells, finer detail from the 16-pixel ones. Grass and Soil leave the period
  // at 128, so their seamless joins depend on a canvas 128 pixels wide.
  float n = 0.7f * TileNoise(p, 64, period, seed) + 0.3f * TileNoise(p, 16, period, seed + 1);
  if (look > 0) {
    // Another look differs inside the tile only, so that it still joins every other look.
    const float size = static_cast<float>(period);
    // Distance to the nearest border, scaled to reach 1 a quarter of the way into the tile. With a
    // period of 128, a pixel 16 from the border and no nearer to another one gets 16 / 32 = 0.5.
    const float edge =
        std::min(std::min(p.x, size - p.x), std::min(p.y, size - p.y)) / (size * 0.25f);
    const float inner = std::clamp(edge, 0.0f, 1.0f);
    const float other = 0.7f * TileNoise(p, 64, period, seed + 31 * look) +
                        0.3f * TileNoise(p, 16, period, seed + 31 * look + 1);
    // The weight is 0 on the border, so every look has the same noise there, and it rises smoothly
    // to 1 inside. An inner value of 0.5 gives 0.5 * 0.5 * 2 = 0.5, an even mix of both patterns.
    n += (other - n) * inner * inner * (3 - 2 * inner);
  }
  // Noise of 0.5 leaves the base colour alone, and the distance from 0.5 sets how far it moves
  // towards light or dark. With a contrast of 0.8, noise of 0.75 goes 0.25 * 2 * 0.8 = 40% of the
  // way to light.
  Color c = n > 0.5f ? Color::Lerp(base, light, (n - 0.5f) * 2 * contrast)
                     : Color::Lerp(base, dark, (0.5f - n) * 2 * contrast);
  // Halving the coordinates makes a speck cover a 2 by 2 pixel block. Its seed leaves out the
  // look, so the specks sit in the same places in every look.
  const float speck = Hash(static_cast<int>(p.x / 2), static_cast<int>(p.y / 2), seed + 7);
  if (speck > 0.992f) c = Color::Lerp(c, dark, 0.7f);
  return c;
}

// Grass that ends in a soft rounded lip where its neighbour is not grass; the soil shows
// beyond the lip, so a grass tile next to soil needs no tile of its own.
void Grass(int mask, int look, const Palette& colors, PixelCanvas& canvas) {
  using namespace engine;
  const float s = static_cast<float>(canvas.Width());
  const Color base = Pick(colors, "base", "#8acb6a");
  const Color dark = Pick(colors, "dark", "#72b358");
  const Color light = Pick(colors, "light", "#a2da84");
  const Color edge = Pick(colors, "edge", "#5c9a48");
  const Color soil = Pick(colors, "soil", "#c09468");
  const float inset = s * 0.09f;
  // On a side with a grass neighbour the rectangle reaches four tiles past the border, which takes
  // both its edge and its rounded corners out of view. The grass then runs flat into the next
  // tile.
  const float big = s * 4;
  const float left = Has(mask, kWest) ? -big : inset;
  const float right = Has(mask, kEast) ? s + big : s - inset;
  const float top = Has(mask, kNorth) ? -big : inset;
  const float bottom = Has(mask, kSouth) ? s + big : s - inset;
  const float radius = s * 0.2f;
  const float notch = inset;  // meets the straight lips of the tiles on either side
  auto distance = [&](Vec2 p) {
    float d = PixelCanvas::RoundRect(p, {left, top}, {right, bottom}, radius);
    // A grass corner that meets soil only diagonally gets a small rounded bite.
    const struct {
      int bit, a, b;
      Vec2 corner;
    } bites[] = {{kNorthEast, kNorth, kEast, {s, 0}},
                 {kSouthEast, kSouth, kEast, {s, s}},
                 {kSouthWest, kSouth, kWest, {0, s}},
                 {kNorthWest, kNorth, kWest, {0, 0}}};
    for (const auto& bite : bites) {
      // The bite is needed only where both adjoining sides are grass. If either is missing, the
      // rectangle already stops short of that corner.
      if (!Has(mask, bite.bit) && Has(mask, bite.a) && Has(mask, bite.b)) {
        // Taking the maximum cuts a circle out of the grass. On a 128-pixel tile the notch is
        // about 11.5, so a pixel 5 from the corner gets at least 6.5 and becomes soil, while one
        // 20 away gets -8.5 and normally keeps the rectangle's own distance.
        d = std::max(d, notch - (p - bite.corner).Length());
      }
    }
    return d;
  };
  canvas.Paint([&](Vec2 p) {
    const float d = distance(p);
    // Soil beyond the lip, a little shaded where the grass overhangs it.
    Color ground = Ground(p, soil, Shade(soil, 0.9f), Shade(soil, 1.06f), 3);
    // The shade runs from 0.86 at the lip to 0.86 + 0.028 * 5 = 1 at five pixels, so it ends
    // without a visible step. Changing one of these numbers means adjusting the others.
    if (d > 0 && d < 5) ground = Shade(ground, 0.86f + 0.028f * d);
    Color grass = Ground(p, base, dark, light, 1, look, 0.55f);
    // Little tufts scattered over the tile: three short blades fanning up from one root.
    const int bx = static_cast<int>(p.x / 16);
    const int by = static_cast<int>(p.y / 16);
    const float tuft = Hash(bx, by, 11 + 5 * look);
    if (tuft > 0.72f) {
      // With a hash between 0 and 1 the root lies 4 to 12 pixels across the cell and 12.8 down.
      // Blades lean 2.2 sideways and rise at most 5.5, so even with their thickness they stay
      // inside the 16 pixels. Longer blades or a wider spread need this checked again.
      const Vec2 root{(static_cast<float>(bx) + 0.25f + 0.5f * Hash(bx, by, 12 + 5 * look)) * 16,
                      (static_cast<float>(by) + 0.8f) * 16};
      float blade = 1e3f;
      for (float lean : {-2.2f, 0.0f, 2.2f}) {
        blade = std::min(blade, PixelCanvas::Segment(
                                    p, root, root + Vec2{lean, lean == 0 ? -5.5f : -4.0f}, 0.7f));
      }
      // The hash that decided whether a tuft exists also picks its colour: above 0.86 it is light,
      // from there down to 0.72 dark.
      const Color ink = tuft > 0.86f ? light : Shade(dark, 0.95f);
      grass = Color::Lerp(grass, ink, std::clamp(0.5f - blade, 0.f, 1.f) * 0.85f);
    }
    // The rim colour builds up over the last four pixels of grass: nothing at a distance of -4,
    // 35% at -2 and nearly 70% at the lip.
    if (d > -4 && d < 0) grass = Color::Lerp(grass, edge, (4 + d) / 4 * 0.7f);
    // Half covered exactly on the outline and fully one way or the other half a pixel to either
    // side, which smooths the border between grass and soil.
    const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
    Color out = Color::Lerp(ground, grass, coverage);
    // The tile carries its own soil, so it is made opaque whatever alpha the palette colours or
    // the blends have.
    out.a = 1;
    return out;
  });
}

void Soil(int look, const Palette& colors, PixelCanvas& canvas) {
  const float s = static_cast<float>(canvas.Width());
  const Color base = Pick(colors, "base", "#c09468");
  const Color dark = Pick(colors, "dark", "#a87c54");
  const Color light = Pick(colors, "light", "#cca37a");
  canvas.Paint([&](Vec2 p) {
    // Soil uses another seed than the grass and the soil painted under it, and has no neighbour
    // mask. Its edges look the same whatever lies beside it.
    Color c = Ground(p, base, dark, light, 5, look);
    // Faint furrows between the tile's four planting cells.
    const float line = std::min(std::abs(p.x - s / 2), std::abs(p.y - s / 2));
    // The tint is strongest on the two centre lines, at 35%, and fades to nothing 1.5 pixels away.
    // The rim below fades in the same way, from 25% at the border to nothing at three pixels.
    if (line < 1.5f) c = Color::Lerp(c, dark, 0.35f * (1.5f - line) / 1.5f);
    // Soft rim, so neighbouring tiles read as a tilled bed.
    const float rim = std::min(std::min(p.x, s - p.x), std::min(p.y, s - p.y));
    if (rim < 3) c = Color::Lerp(c, dark, 0.25f * (3 - rim) / 3);
    c.a = 1;
    return c;
  });
}

// A top-down wooden fence: posts with their rails.
void FencePiece(PixelCanvas& canvas, const Palette& colors,
                const std::vector<std::pair<Vec2, Vec2>>& rails, const std::vector<Vec2>& posts) {
  const float s = static_cast<float>(canvas.Width());
  const Color wood = Pick(colors, "wood", "#b9834f");
  const Color dark = Pick(colors, "dark", "#7d5230");
  const Color light = Pick(colors, "light", "#d9a66f");
  const float rail = s * 0.055f;
  // Plain names for the ends: clang 14 lets no lambda capture a structured binding.
  for (const auto& ends : rails) {
    const Vec2 shadow{2, 3};
    const Vec2 a = ends.first + shadow;
    const Vec2 b = ends.second + shadow;
    canvas.Shape([&](Vec2 p) { return PixelCanvas::Segment(p, a, b, rail); },
                 Color{0, 0, 0, 0.18f});
  }
  for (const auto& ends : rails) {
    const Vec2 a = ends.first;
    const Vec2 b = ends.second;
    // The outline is the same segment made 1.5 pixels thicker and painted first. Where rails meet,
    // a later outline runs over earlier wood; the post hides that, since its half size of 0.1 of
    // the width exceeds the rail's 0.055 plus 1.5 pixels at usual tile sizes.
    canvas.Shape([&](Vec2 p) { return PixelCanvas::Segment(p, a, b, rail + 1.5f); }, dark);
    canvas.Shape([&](Vec2 p) { return PixelCanvas::Segment(p, a, b, rail); }, wood);
  }
  const float post = s * 0.1f;
  // Posts come after all rails so that they cover the joints. Each is built up from a shadow, a
  // dark square, a wooden square two pixels smaller on every side and a highlight shifted to the
  // upper left.
  for (Vec2 c : posts) {
    canvas.Shape(
        [&](Vec2 p) {
          return PixelCanvas::Circle(p, c + Vec2{2, 3}, post);
        },
        Color{0, 0, 0, 0.2f});
    canvas.Shape(
        [&](Vec2 p) {
          return PixelCanvas::RoundRect(p, c - Vec2{post, post}, c + Vec2{post, post},
                                        post * 0.45f);
        },
        dark);
    canvas.Shape(
        [&](Vec2 p) {
          return PixelCanvas::RoundRect(p, c - Vec2{post - 2, post - 2},
                                        c + Vec2{post - 2, post - 2}, post * 0.35f);
        },
        wood);
    canvas.Shape(
        [&](Vec2 p) {
          return PixelCanvas::Circle(p, c - Vec2{1, 1}, post * 0.35f);
        },
        light);
  }
}

// The fence around the field, on a tile layer that covers the field and a ring around it:
// cells with every neighbour set are inside and draw nothing; the ring's cells draw the fence
// along their centre line, turning at the corners.
void FenceBorder(int mask, const Palette& colors, PixelCanvas& canvas) {
  using namespace engine;
  const float s = static_cast<float>(canvas.Width());
  const Vec2 c{s / 2, s / 2};
  const bool n = Has(mask, kNorth), e = Has(mask, kEast), so = Has(mask, kSouth),
             w = Has(mask, kWest);
  // Only the four straight neighbours count here. A cell that lacks just a diagonal one is still
  // treated as inside, and the canvas is left untouched.
  if (n && e && so && w) return;
  std::vector<std::pair<Vec2, Vec2>> rails;
  // Along a missing side the fence runs parallel to it, through the centre, towards the
  // neighbours that continue the ring.
  const bool vertical = !w || !e;
  const bool horizontal = !n || !so;
  if (vertical) {
    if (n) rails.push_back({c, {c.x, 0}});
    if (so) rails.push_back({c, {c.x, s}});
  }
  if (horizontal) {
    if (w) rails.push_back({c, {0, c.y}});
    if (e) rails.push_back({c, {s, c.y}});
  }
  FencePiece(canvas, colors, rails, {c});
}

// A built fence piece: a post, with rails towards the fences beside it.
void FenceObject(int mask, const Palette& colors, PixelCanvas& canvas) {
  using namespace engine;
  const float s = static_cast<float>(canvas.Width());
  const Vec2 c{s / 2, s / 2};
  std::vector<std::pair<Vec2, Vec2>> rails;
  if (Has(mask, kNorth)) rails.push_back({c, {c.x, 0}});
  if (Has(mask, kSouth)) rails.push_back({c, {c.x, s}});
  if (Has(mask, kWest)) rails.push_back({c, {0, c.y}});
  if (Has(mask, kEast)) rails.push_back({c, {s, c.y}});
  // A piece with no fence beside it still gets a short rail through its post, so that it reads as
  // a fence. It stops at 20% and 80% of the width and does not reach for the neighbouring tiles.
  if (rails.empty()) rails = {{{s * 0.2f, c.y}, {s * 0.8f, c.y}}};
  FencePiece(canvas, colors, rails, {c});
}

// Draws a translucent rounded square with a frame on top. The fallback fill colours carry their
// alpha in the last two hex digits, which keeps the ground visible below.
void Marker(PixelCanvas& canvas, const Palette& colors, bool brackets) {
  const float s = static_cast<float>(canvas.Width());
  const Color line = Pick(colors, "line", brackets ? "#ffe58a" : "#ffffff");
  const Color fill = Pick(colors, "fill", brackets ? "#ffe58a30" : "#ffffff38");
  const float m = s * 0.06f;
  const float r = s * 0.14f;
  canvas.Shape([&](Vec2 p) { return PixelCanvas::RoundRect(p, {m, m}, {s - m, s - m}, r); }, fill);
  const float width = s * 0.03f;
  auto ring = [&](Vec2 p) {
    // The absolute value turns the filled shape into a stroke centred on its outline, twice the
    // given width across. On a 128-pixel tile the outline lies 7.68 from the border and the stroke
    // reaches 3.84 to either side, so it stays within the canvas.
    return std::abs(PixelCanvas::RoundRect(p, {m, m}, {s - m, s - m}, r)) - width;
  };
  if (!brackets) {
    canvas.Shape(ring, line.WithAlpha(line.a * 0.9f));
    return;
  }
  // Only the corners of the frame, like a viewfinder: the ring where it is far from the
  // middle of its edge.
  canvas.Shape(
      [&](Vec2 p) {
        const float along = std::min(std::abs(p.x - s / 2), std::abs(p.y - s / 2));
        // The maximum keeps only what is in both shapes. On 128 pixels the second term is negative
        // only where x and y are both more than 25.6 from the middle, so the centre of each edge
        // drops out and four corner brackets remain.
        return std::max(ring(p), s * 0.2f - along);
      },
      line);
}

// Three stacked rounded squares: the shadow shows two pixels below the border, and the fill leaves
// a border four pixels thick on all sides. These offsets are in pixels and do not grow with the
// canvas, while the corner radius does. The smaller inner radius lets the fill follow the outer
// curve.
void Panel(PixelCanvas& canvas, const Palette& colors, const char* fillHex, const char* borderHex,
           float radiusFraction) {
  const float s = static_cast<float>(canvas.Width());
  const Color fill = Pick(colors, "fill", fillHex);
  const Color border = Pick(colors, "border", borderHex);
  const float r = s * radiusFraction;
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::RoundRect(p, {1, 3}, {s - 1, s - 1}, r);
      },
      Color{0, 0, 0, 0.22f});
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::RoundRect(p, {1, 1}, {s - 1, s - 3}, r);
      },
      border);
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::RoundRect(p, {5, 5}, {s - 5, s - 7}, r * 0.8f);
      },
      fill);
}

void Beehive(PixelCanvas& canvas, const Palette& colors) {
  const float s = static_cast<float>(canvas.Width());
  const Color straw = Pick(colors, "straw", "#e8b84a");
  const Color dark = Pick(colors, "dark", "#a8742a");
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::Ellipse(p, {s * 0.5f, s * 0.9f}, {s * 0.36f, s * 0.06f});
      },
      Color{0, 0, 0, 0.2f});
  // Stacked rings, widest at the bottom.
  const float rows[][3] = {{0.78f, 0.36f, 0.1f},
                           {0.62f, 0.33f, 0.1f},
                           {0.47f, 0.28f, 0.09f},
                           {0.33f, 0.21f, 0.08f},
                           {0.21f, 0.12f, 0.07f}};
  for (const auto& row : rows) {
    const Vec2 c{s * 0.5f, s * row[0]};
    canvas.Shape(
        [&](Vec2 p) {
          return PixelCanvas::Ellipse(p, c, {s * row[1] + 2, s * row[2] + 2});
        },
        dark);
    canvas.Shape(
        [&](Vec2 p) {
          // Raising the straw by 1.5 pixels over a dark ellipse that is 2 larger leaves 3.5 pixels
          // of dark underneath and only 0.5 on top, which makes each ring look rounded.
          return PixelCanvas::Ellipse(p, c - Vec2{0, 1.5f}, {s * row[1], s * row[2]});
        },
        straw);
  }
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::Ellipse(p, {s * 0.5f, s * 0.8f}, {s * 0.08f, s * 0.055f});
      },
      *Color::FromHex("#4a2e14"));
}

void Shovel(PixelCanvas& canvas, const Palette& colors) {
  const float s = static_cast<float>(canvas.Width());
  const Color wood = Pick(colors, "wood", "#b9834f");
  const Color metal = Pick(colors, "metal", "#aeb8c2");
  const Color dark = Pick(colors, "dark", "#5d6670");
  const Vec2 grip{s * 0.22f, s * 0.2f};
  const Vec2 neck{s * 0.6f, s * 0.58f};
  canvas.Shape([&](Vec2 p) { return PixelCanvas::Segment(p, grip, neck, s * 0.045f + 1.5f); },
               *Color::FromHex("#6b4526"));
  canvas.Shape([&](Vec2 p) { return PixelCanvas::Segment(p, grip, neck, s * 0.045f); }, wood);
  canvas.Shape(
      [&](Vec2 p) {
        // The two ends lie at right angles to the shaft, which runs diagonally, so this forms the
        // crossbar of the handle.
        return PixelCanvas::Segment(p, grip - Vec2{s * 0.07f, -s * 0.07f},
                                    grip + Vec2{s * 0.07f, -s * 0.07f}, s * 0.04f);
      },
      wood);
  // The blade: a rounded spade pointing down-right.
  auto blade = [&](Vec2 p) {
    const Vec2 c{s * 0.72f, s * 0.72f};
    // Turns the point into axes along and across the diagonal, with the blade's centre as origin.
    // The factor is one over the square root of two, which keeps lengths unchanged, so the result
    // is still a distance in pixels and subtracting 1.5 gives an even outline.
    const Vec2 q{((p.x - c.x) + (p.y - c.y)) * 0.7071f, ((p.x - c.x) - (p.y - c.y)) * 0.7071f};
    return PixelCanvas::Ellipse(q, {0, 0}, {s * 0.2f, s * 0.14f});
  };
  canvas.Shape([&](Vec2 p) { return blade(p) - 1.5f; }, dark);
  canvas.Shape(blade, metal);
}

void WateringCan(PixelCanvas& canvas, const Palette& colors) {
  const float s = static_cast<float>(canvas.Width());
  const Color body = Pick(colors, "body", "#5fb0d8");
  const Color dark = Pick(colors, "dark", "#357ea3");
  // Spout, rose and handle come first so that the body hides their inner ends. The handle is a
  // full ring, of which only the arch above the body remains visible.
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::Segment(p, {s * 0.6f, s * 0.55f}, {s * 0.92f, s * 0.3f}, s * 0.04f);
      },
      dark);
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::Circle(p, {s * 0.92f, s * 0.3f}, s * 0.06f);
      },
      dark);
  canvas.Shape(
      [&](Vec2 p) {
        return std::abs(PixelCanvas::Circle(p, {s * 0.38f, s * 0.4f}, s * 0.2f)) - s * 0.035f;
      },
      dark);
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::RoundRect(p, {s * 0.16f, s * 0.42f}, {s * 0.66f, s * 0.86f}, s * 0.08f);
      },
      dark);
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::RoundRect(p, {s * 0.19f, s * 0.45f}, {s * 0.63f, s * 0.83f}, s * 0.06f);
      },
      body);
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::RoundRect(p, {s * 0.24f, s * 0.5f}, {s * 0.33f, s * 0.75f}, s * 0.03f);
      },
      Color{1, 1, 1, 0.35f});
}

void Scarecrow(PixelCanvas& canvas, const Palette& colors) {
  const float s = static_cast<float>(canvas.Width());
  const Color wood = Pick(colors, "wood", "#9a6a3c");
  const Color shirt = Pick(colors, "shirt", "#d0574a");
  const Color straw = Pick(colors, "straw", "#efc85a");
  const Color sack = Pick(colors, "sack", "#e3c99a");
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::Ellipse(p, {s * 0.5f, s * 0.93f}, {s * 0.22f, s * 0.04f});
      },
      Color{0, 0, 0, 0.2f});
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::Segment(p, {s * 0.5f, s * 0.3f}, {s * 0.5f, s * 0.92f}, s * 0.035f);
      },
      wood);
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::Segment(p, {s * 0.14f, s * 0.45f}, {s * 0.86f, s * 0.45f}, s * 0.03f);
      },
      wood);
  // Mirrors one tuft of straw to both ends of the crossbar: side -1 runs from 0.14 to 0.08 of the
  // width, side 1 from 0.86 to 0.92, each drooping a little.
  for (float side : {-1.0f, 1.0f}) {
    canvas.Shape(
        [&](Vec2 p) {
          return PixelCanvas::Segment(p, {s * (0.5f + side * 0.36f), s * 0.45f},
                                      {s * (0.5f + side * 0.42f), s * 0.52f}, s * 0.03f);
        },
        straw);
  }
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::RoundRect(p, {s * 0.3f, s * 0.4f}, {s * 0.7f, s * 0.68f}, s * 0.06f);
      },
      shirt);
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::Segment(p, {s * 0.5f, s * 0.42f}, {s * 0.5f, s * 0.66f}, 1.2f);
      },
      Shade(shirt, 0.75f));
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::Circle(p, {s * 0.5f, s * 0.28f}, s * 0.13f);
      },
      sack);
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::Circle(p, {s * 0.45f, s * 0.27f}, s * 0.018f);
      },
      *Color::FromHex("#3b2a1a"));
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::Circle(p, {s * 0.55f, s * 0.27f}, s * 0.018f);
      },
      *Color::FromHex("#3b2a1a"));
  // The hat follows the head so that its brim and crown cover the top of the sack, and the band
  // goes on last, over the lower part of the crown.
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::Ellipse(p, {s * 0.5f, s * 0.17f}, {s * 0.24f, s * 0.045f});
      },
      straw);
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::RoundRect(p, {s * 0.38f, s * 0.04f}, {s * 0.62f, s * 0.17f}, s * 0.05f);
      },
      straw);
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::RoundRect(p, {s * 0.38f, s * 0.12f}, {s * 0.62f, s * 0.155f}, 1);
      },
      shirt);
}

void Sprinkler(PixelCanvas& canvas, const Palette& colors) {
  const float s = static_cast<float>(canvas.Width());
  const Color metal = Pick(colors, "metal", "#9aa6b2");
  const Color dark = Pick(colors, "dark", "#5b6670");
  const Color water = Pick(colors, "water", "#7cc8f0");
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::Ellipse(p, {s * 0.5f, s * 0.78f}, {s * 0.26f, s * 0.08f});
      },
      Color{0, 0, 0, 0.2f});
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::Ellipse(p, {s * 0.5f, s * 0.72f}, {s * 0.24f, s * 0.1f});
      },
      dark);
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::Ellipse(p, {s * 0.5f, s * 0.7f}, {s * 0.21f, s * 0.08f});
      },
      metal);
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::Segment(p, {s * 0.5f, s * 0.68f}, {s * 0.5f, s * 0.42f}, s * 0.04f);
      },
      dark);
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::Segment(p, {s * 0.3f, s * 0.42f}, {s * 0.7f, s * 0.42f}, s * 0.035f);
      },
      metal);
  for (int i = 0; i < 7; ++i) {
    // With y pointing down, angles between pi and two pi lie above the centre. The seven drops run
    // from 1.05 to 1.95 pi in even steps, and the fourth, at 1.5 pi, stands straight up.
    const float a = std::numbers::pi_v<float> * (1.05f + 0.15f * static_cast<float>(i));
    const Vec2 c{s * 0.5f + std::cos(a) * s * 0.36f, s * 0.42f + std::sin(a) * s * 0.3f};
    canvas.Shape([&](Vec2 p) { return PixelCanvas::Circle(p, c, s * 0.03f); }, water);
  }
}

// The turning arm of a sprinkler: a fine spray out to both sides, thinning toward its ends.
void Spray(PixelCanvas& canvas, const Palette& colors) {
  const float s = static_cast<float>(canvas.Width());
  const Color water = Pick(colors, "water", "#8fd0f4");
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::Segment(p, {s * 0.08f, s * 0.5f}, {s * 0.92f, s * 0.5f}, s * 0.012f);
      },
      water.WithAlpha(0.55f));
  for (int i = 0; i < 12; ++i) {
    const float t = static_cast<float>(i) / 11.0f;
    const float x = s * (0.06f + 0.88f * t);
    // A fixed scatter from -3 to 3 steps: the first drops get -3, -1 and 1. It needs no random
    // source, so the spray is the same each time it is painted.
    const float wobble = ((i * 37) % 7 - 3) * s * 0.012f;
    // Drops have a radius of about 0.028 of the width near the middle and 0.021 at both ends.
    const float r = s * (0.028f - 0.014f * std::abs(t - 0.5f));
    canvas.Shape(
        [&](Vec2 p) {
          return PixelCanvas::Circle(p, {x, s * 0.5f + wobble}, r);
        },
        water.WithAlpha(0.85f));
  }
}

// A lantern's warm light on the ground, with soft rays that show it turning.
void Glow(PixelCanvas& canvas, const Palette& colors) {
  const float s = static_cast<float>(canvas.Width());
  const Color glow = Pick(colors, "glow", "#ffd27a");
  canvas.Paint([&](Vec2 p) {
    const Vec2 d{p.x - s / 2, p.y - s / 2};
    const float r = d.Length() / (s / 2);
    if (r >= 1) return Color::Clear();
    const float angle = std::atan2(d.y, d.x);
    // The cosine peaks four times in a full turn, so there are four rays, with half the brightness
    // between them. Without this variation the light would be a plain disc and its rotation could
    // not be seen.
    const float rays = 0.75f + 0.25f * std::cos(4 * angle);
    const float k = (1 - r) * (1 - r) * rays;
    // The computed alpha replaces the palette's own. It is at most 0.6, in the middle; halfway out
    // it is 0.15 along a ray and 0.075 between two, and it reaches zero at the rim, so the light
    // has no visible edge.
    return glow.WithAlpha(0.6f * k);
  });
}

void Phone(PixelCanvas& canvas, const Palette& colors) {
  const float s = static_cast<float>(canvas.Width());
  const Color body = Pick(colors, "body", "#2f3440");
  const Color screen = Pick(colors, "screen", "#f5efe0");
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::RoundRect(p, {s * 0.22f, s * 0.04f}, {s * 0.78f, s * 0.96f}, s * 0.1f);
      },
      body);
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::RoundRect(p, {s * 0.26f, s * 0.1f}, {s * 0.74f, s * 0.86f}, s * 0.04f);
      },
      screen);
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::Circle(p, {s * 0.5f, s * 0.91f}, s * 0.025f);
      },
      Shade(body, 1.6f));
}

}  // namespace

// These are the recipes for which PaintProcedural passes its variant on as a neighbour mask. A new
// recipe that reads the mask has to be added here as well as there.
bool IsNeighbourAware(const std::string& recipe) {
  return recipe == "grass" || recipe == "fence_border" || recipe == "fence";
}

// Draws a shaded ball in the given colour, without recipe or palette. The darker disc is larger by
// 0.04 of the width and stays visible as a rim, and the shadow shows below it by two pixels.
void PaintPlainShape(Color color, PixelCanvas& canvas) {
  const float s = static_cast<float>(canvas.Width());
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::Circle(p, {s / 2, s / 2 + 2}, s * 0.36f);
      },
      Color{0, 0, 0, 0.18f});
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::Circle(p, {s / 2, s / 2}, s * 0.36f);
      },
      Shade(color, 0.75f));
  canvas.Shape([&](Vec2 p) { return PixelCanvas::Circle(p, {s / 2, s / 2}, s * 0.32f); }, color);
  canvas.Shape(
      [&](Vec2 p) {
        return PixelCanvas::Circle(p, {s * 0.42f, s * 0.4f}, s * 0.1f);
      },
      Color{1, 1, 1, 0.35f});
}

// Returns false for an unknown recipe and leaves the canvas as it was, so the caller can tell that
// nothing was painted. The variant matters only to the neighbour-aware recipes and the look only
// to grass and soil; the others ignore both.
bool PaintProcedural(const std::string& recipe, int variant, int look, const Palette& colors,
                     PixelCanvas& canvas) {
  const float s = static_cast<float>(canvas.Width());
  if (recipe == "grass") {
    Grass(variant, look, colors, canvas);
  } else if (recipe == "soil") {
    Soil(look, colors, canvas);
  } else if (recipe == "fence_border") {
    FenceBorder(variant, colors, canvas);
  } else if (recipe == "fence") {
    FenceObject(variant, colors, canvas);
  } else if (recipe == "grid_marker") {
    Marker(canvas, colors, false);
  } else if (recipe == "tile_marker") {
    Marker(canvas, colors, true);
  } else if (recipe == "panel") {
    Panel(canvas, colors, "#fbf4e4", "#b98c5a", 0.16f);
  } else if (recipe == "button") {
    Panel(canvas, colors, "#8fd16f", "#4f9a3c", 0.22f);
  } else if (recipe == "bar_back") {
    canvas.Shape(
        [&](Vec2 p) {
          return PixelCanvas::RoundRect(p, {1, 1}, {s - 1, s - 1}, s * 0.3f);
        },
        Pick(colors, "fill", "#3a2d22c0"));
  } else if (recipe == "bar_fill" || recipe == "rounded") {
    // Both names give the same shape. The white fallback is opaque, whereas the bar's background
    // above falls back to a translucent brown.
    canvas.Shape(
        [&](Vec2 p) {
          return PixelCanvas::RoundRect(p, {1, 1}, {s - 1, s - 1}, s * 0.3f);
        },
        Pick(colors, "fill", "#ffffff"));
  } else if (recipe == "circle") {
    canvas.Shape(
        [&](Vec2 p) {
          // The radius stops one pixel short of the border, which leaves room for the soft edge.
          return PixelCanvas::Circle(p, {s / 2, s / 2}, s / 2 - 1);
        },
        Pick(colors, "fill", "#ffffff"));
  } else if (recipe == "white") {
    canvas.Paint([&](Vec2) { return Pick(colors, "fill", "#ffffff"); });
  } else if (recipe == "shadow") {
    canvas.Paint([&](Vec2 p) {
      // Dividing by different half sizes makes the fade elliptical, wider than it is high. Alpha
      // is 0.32 in the middle, 0.16 halfway out and 0 at the rim and beyond. This recipe reads no
      // palette colour.
      const Vec2 q{(p.x - s / 2) / (s * 0.46f), (p.y - s / 2) / (s * 0.3f)};
      const float k = std::clamp(1 - q.Length(), 0.0f, 1.0f);
      return Color{0, 0, 0, 0.32f * k * k * (3 - 2 * k)};
    });
  } else if (recipe == "bubble") {
    canvas.Shape(
        [&](Vec2 p) {
          return PixelCanvas::Circle(p, {s / 2, s / 2 + 2}, s * 0.42f);
        },
        Color{0, 0, 0, 0.2f});
    canvas.Shape(
        [&](Vec2 p) {
          return PixelCanvas::Circle(p, {s / 2, s / 2}, s * 0.42f);
        },
        Pick(colors, "border", "#d8cbb4"));
    canvas.Shape(
        [&](Vec2 p) {
          return PixelCanvas::Circle(p, {s / 2, s / 2}, s * 0.38f);
        },
        Pick(colors, "fill", "#fffaf0"));
  } else if (recipe == "beehive") {
    Beehive(canvas, colors);
  } else if (recipe == "shovel") {
    Shovel(canvas, colors);
  } else if (recipe == "watering_can") {
    WateringCan(canvas, colors);
  } else if (recipe == "scarecrow") {
    Scarecrow(canvas, colors);
  } else if (recipe == "sprinkler") {
    Sprinkler(canvas, colors);
  } else if (recipe == "spray") {
    Spray(canvas, colors);
  } else if (recipe == "glow") {
    Glow(canvas, colors);
  } else if (recipe == "phone") {
    Phone(canvas, colors);
  } else {
    return false;
  }
  return true;
}

}  // namespace backend
