/*
 * Paints antialiased shapes and shaded areas into an RGBA byte buffer in memory, and resizes such
 * images. The buffer starts transparent and holds straight alpha, meaning colours are not
 * multiplied by it. Shape and Paint work out a colour for each pixel they touch and blend it in
 * through Over, so later calls lie on top of earlier ones. The distance functions give pixels to
 * the edge, negative inside, and are meant to be wrapped in the callable passed to Shape. Hash and
 * Resample stand apart and use no canvas.
 */
#include "backend/sdl/pixel_canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace backend {

using engine::Color;
using engine::Vec2;

PixelCanvas::PixelCanvas(int width, int height)
    : width_(width), height_(height), bytes_(static_cast<size_t>(width * height) * 4, 0) {}

// Does not check its range, unlike Over: x and y must lie on the canvas.
Color PixelCanvas::At(int x, int y) const {
  const uint8_t* p = &bytes_[static_cast<size_t>(y * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void PixelCanvas::Over(int x, int y, Color color) {
  // Pixels off the canvas are skipped, so shapes may run past its edges.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || color.a <= 0) return;
  uint8_t* p = &bytes_[static_cast<size_t>(y * width_ + x) * 4];
  const float da = p[3] / 255.0f;
  const float a = color.a + da * (1 - color.a);
  if (a <= 0) return;
  // Each colour counts by its share of the result's alpha, and dividing by `a` brings the sum back
  // to straight alpha. White at alpha 0.5 over black at alpha 0.5 gives a = 0.75 and a colour of
  // 0.5 / 0.75 = 0.67.
  auto mix = [&](float src, uint8_t dst) {
    return (src * color.a + dst / 255.0f * da * (1 - color.a)) / a;
  };
  p[0] = Color::ToByte(mix(color.r, p[0]));
  p[1] = Color::ToByte(mix(color.g, p[1]));
  p[2] = Color::ToByte(mix(color.b, p[2]));
  p[3] = Color::ToByte(a);
}

void PixelCanvas::Over(int x, int y, const uint8_t* rgba) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || rgba[3] == 0) return;
  uint8_t* p = &bytes_[static_cast<size_t>(y * width_ + x) * 4];
  // Over nothing the pixel is itself, as the blend below would round it.
  if (p[3] == 0) {
    std::copy(rgba, rgba + 4, p);
    return;
  }
  Over(x, y, {rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f});
}

// `distance` must be in pixels and change by no more than one per pixel; a steeper function would
// make the block test skip or fill pixels wrongly.
void PixelCanvas::Shape(const std::function<float(Vec2)>& distance, Color color) {
  // Distances tell how far the edge is: a block whose centre lies farther out than its
  // half-diagonal is untouched, one that far inside is covered whole. Only blocks on the edge
  // are looked at pixel by pixel.
  constexpr int kBlock = 8;
  // For a block of 8 this is about 6.66: the half-diagonal of 5.66 and one pixel more, which
  // leaves room for the soft edge reaching half a pixel past the outline.
  const float reach = kBlock * 0.7072f + 1;
  for (int by = 0; by < height_; by += kBlock) {
    for (int bx = 0; bx < width_; bx += kBlock) {
      const float centre = distance(
          {static_cast<float>(bx) + kBlock / 2.0f, static_cast<float>(by) + kBlock / 2.0f});
      if (centre > reach) continue;
      const bool covered = centre < -reach;
      for (int y = by; y < std::min(by + kBlock, height_); ++y) {
        for (int x = bx; x < std::min(bx + kBlock, width_); ++x) {
          if (covered) {
            Over(x, y, color);
            continue;
          }
          const float d = distance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
          // A pixel centre right on the edge is half covered; at -0.25 it is 0.75 covered, and
          // from half a pixel outside it is left alone.
          const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
          if (coverage > 0) Over(x, y, color.WithAlpha(color.a * coverage));
        }
      }
    }
  }
}

// The shader gets pixel centres, so the first pixel is asked for at (0.5, 0.5). Its result is
// blended, so a transparent colour leaves the pixel as it was.
void PixelCanvas::Paint(const std::function<Color(Vec2)>& shader) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      Over(x, y, shader({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}));
    }
  }
}

float PixelCanvas::Circle(Vec2 p, Vec2 centre, float radius) {
  return (p - centre).Length() - radius;
}

float PixelCanvas::Ellipse(Vec2 p, Vec2 centre, Vec2 radii) {
  // Good enough near the rim, which is all an edge needs.
  const Vec2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
  // k is 1 on the rim. With radii 10 and 5, a point 12 to the right gives 0.2 * 5 = 1 where the
  // true distance is 2. Scaling by the smaller radius keeps the slope at one or less, as Shape
  // needs. Neither radius may be zero.
  const float k = q.Length();
  return (k - 1) * std::min(radii.x, radii.y);
}

float PixelCanvas::RoundRect(Vec2 p, Vec2 min, Vec2 max, float radius) {
  const Vec2 centre{(min.x + max.x) / 2, (min.y + max.y) / 2};
  // The box is shrunk by the radius, measured against, and grown back at the end, which rounds the
  // corners. The radius must not exceed half the shorter side. For a box from (0, 0) to (20, 10)
  // with radius 2, the point (22, 5) gives q = (4, -3) and a distance of 4 - 2 = 2.
  const Vec2 half{(max.x - min.x) / 2 - radius, (max.y - min.y) / 2 - radius};
  const Vec2 q{std::abs(p.x - centre.x) - half.x, std::abs(p.y - centre.y) - half.y};
  const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float PixelCanvas::Segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
  const Vec2 pa = p - a;
  const Vec2 ba = b - a;
  const float length2 = ba.x * ba.x + ba.y * ba.y;
  // The nearest point's place along the line, held between the ends, which makes the caps round.
  // When both ends coincide, h is 0 and the shape is a dot.
  const float h = length2 > 0 ? std::clamp((pa.x * ba.x + pa.y * ba.y) / length2, 0.0f, 1.0f) : 0;
  return (pa - ba * h).Length() - halfWidth;
}

// The same inputs give the same value, from 0 to 1 with both ends possible. The arithmetic is
// unsigned, so it wraps on overflow and negative coordinates are fine.
float Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

namespace {

// The source pixels under one target pixel along one axis, with how much of each it covers.
struct Tap {
  int index;
  float weight;
};

// For every target pixel of an axis shrunk (or stretched) by `factor`, its taps: those of
// target t are taps[first[t]] up to taps[first[t + 1]].
void BoxTaps(int target, float factor, int size, std::vector<Tap>& taps, std::vector<int>& first) {
  taps.clear();
  first.assign(static_cast<size_t>(target) + 1, 0);
  for (int t = 0; t < target; ++t) {
    first[static_cast<size_t>(t)] = static_cast<int>(taps.size());
    const float a0 = static_cast<float>(t) * factor, a1 = a0 + factor;
    // The limit by `size` matters when rounding pushes a1 just past the last source pixel.
    for (int s = static_cast<int>(a0); s < std::min(size, static_cast<int>(std::ceil(a1))); ++s)
      taps.push_back(
          {s, std::min(a1, static_cast<float>(s + 1)) - std::max(a0, static_cast<float>(s))});
  }
  first[static_cast<size_t>(target)] = static_cast<int>(taps.size());
}

}  // namespace

// `pitch` is the source's bytes per row and may exceed width * 4; the result is packed without
// gaps. An empty source gives a transparent image.
std::vector<uint8_t> Resample(const uint8_t* rgba, int width, int height, int pitch,
                              int targetWidth, int targetHeight) {
  std::vector<uint8_t> out(static_cast<size_t>(targetWidth) * static_cast<size_t>(targetHeight) * 4,
                           0);
  if (width <= 0 || height <= 0 || targetWidth <= 0 || targetHeight <= 0) return out;
  const float fx = static_cast<float>(width) / static_cast<float>(targetWidth);
  const float fy = static_cast<float>(height) / static_cast<float>(targetHeight);
  auto pixel = [&](int x, int y) { return rgba + y * pitch + x * 4; };
  // Alpha as a fraction, looked up rather than divided at every tap.
  std::array<float, 256> fraction{};
  for (int i = 0; i < 256; ++i)
    fraction[static_cast<size_t>(i)] = static_cast<float>(i) / 255.0f;
  float r = 0, g = 0, b = 0, a = 0, total = 0;
  // Colours are weighted by alpha so that hidden colours do not bleed in: opaque red averaged with
  // transparent black stays pure red at half alpha.
  auto add = [&](const uint8_t* p, float weight) {
    const float alpha = fraction[p[3]] * weight;
    r += p[0] * alpha;
    g += p[1] * alpha;
    b += p[2] * alpha;
    a += alpha;
    total += weight;
  };
  auto store = [&](int tx, int ty) {
    if (a <= 0 || total <= 0) return;
    uint8_t* o = &out[(static_cast<size_t>(ty) * static_cast<size_t>(targetWidth) +
                       static_cast<size_t>(tx)) *
                      4];
    o[0] = static_cast<uint8_t>(std::clamp(r / a, 0.0f, 255.0f) + 0.5f);
    o[1] = static_cast<uint8_t>(std::clamp(g / a, 0.0f, 255.0f) + 0.5f);
    o[2] = static_cast<uint8_t>(std::clamp(b / a, 0.0f, 255.0f) + 0.5f);
    // Box weights add up to the box's area, not to 1, so alpha is divided by their sum.
    o[3] = engine::Color::ToByte(a / total);
  };
  // One shrinking axis is enough to use boxes for both.
  if (fx > 1 || fy > 1) {
    // Shrinking: the box of source pixels under each target pixel, edges weighted; the boxes
    // of every column and row are worked out once.
    std::vector<Tap> columns, rows;
    std::vector<int> firstColumn, firstRow;
    BoxTaps(targetWidth, fx, width, columns, firstColumn);
    BoxTaps(targetHeight, fy, height, rows, firstRow);
    for (int ty = 0; ty < targetHeight; ++ty) {
      for (int tx = 0; tx < targetWidth; ++tx) {
        r = g = b = a = total = 0;
        for (int j = firstRow[static_cast<size_t>(ty)]; j < firstRow[static_cast<size_t>(ty) + 1];
             ++j) {
          const Tap row = rows[static_cast<size_t>(j)];
          for (int i = firstColumn[static_cast<size_t>(tx)];
               i < firstColumn[static_cast<size_t>(tx) + 1]; ++i) {
            const Tap column = columns[static_cast<size_t>(i)];
            add(pixel(column.index, row.index), column.weight * row.weight);
          }
        }
        store(tx, ty);
      }
    }
    return out;
  }
  for (int ty = 0; ty < targetHeight; ++ty) {
    for (int tx = 0; tx < targetWidth; ++tx) {
      r = g = b = a = total = 0;
      // Lines up pixel centres. Going from 2 pixels to 4, target 0 falls at -0.25, so x0 is -1 and
      // ax is 0.75; `at` clamps -1 to the edge pixel. A plain cast would give 0 instead of -1,
      // hence the floor.
      const float sx = (static_cast<float>(tx) + 0.5f) * fx - 0.5f;
      const float sy = (static_cast<float>(ty) + 0.5f) * fy - 0.5f;
      const int x0 = static_cast<int>(std::floor(sx));
      const int y0 = static_cast<int>(std::floor(sy));
      const float ax = sx - static_cast<float>(x0);
      const float ay = sy - static_cast<float>(y0);
      auto at = [&](int x, int y) {
        return pixel(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1));
      };
      add(at(x0, y0), (1 - ax) * (1 - ay));
      add(at(x0 + 1, y0), ax * (1 - ay));
      add(at(x0, y0 + 1), (1 - ax) * ay);
      add(at(x0 + 1, y0 + 1), ax * ay);
      store(tx, ty);
    }
  }
  return out;
}

}  // namespace backend
