#include "backend/sdl/pixel_canvas.h"

#include <algorithm>
#include <cmath>

namespace backend {

using engine::Color;
using engine::Vec2;

PixelCanvas::PixelCanvas(int width, int height)
    : width_(width), height_(height), bytes_(static_cast<size_t>(width * height) * 4, 0) {}

Color PixelCanvas::At(int x, int y) const {
  const uint8_t* p = &bytes_[static_cast<size_t>(y * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void PixelCanvas::Over(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || color.a <= 0) return;
  uint8_t* p = &bytes_[static_cast<size_t>(y * width_ + x) * 4];
  const float da = p[3] / 255.0f;
  const float a = color.a + da * (1 - color.a);
  if (a <= 0) return;
  auto mix = [&](float src, uint8_t dst) {
    return (src * color.a + dst / 255.0f * da * (1 - color.a)) / a;
  };
  p[0] = Color::ToByte(mix(color.r, p[0]));
  p[1] = Color::ToByte(mix(color.g, p[1]));
  p[2] = Color::ToByte(mix(color.b, p[2]));
  p[3] = Color::ToByte(a);
}

void PixelCanvas::Shape(const std::function<float(Vec2)>& distance, Color color) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const float d = distance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
      const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (coverage > 0) Over(x, y, color.WithAlpha(color.a * coverage));
    }
  }
}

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
  const float k = q.Length();
  return (k - 1) * std::min(radii.x, radii.y);
}

float PixelCanvas::RoundRect(Vec2 p, Vec2 min, Vec2 max, float radius) {
  const Vec2 centre{(min.x + max.x) / 2, (min.y + max.y) / 2};
  const Vec2 half{(max.x - min.x) / 2 - radius, (max.y - min.y) / 2 - radius};
  const Vec2 q{std::abs(p.x - centre.x) - half.x, std::abs(p.y - centre.y) - half.y};
  const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float PixelCanvas::Segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
  const Vec2 pa = p - a;
  const Vec2 ba = b - a;
  const float length2 = ba.x * ba.x + ba.y * ba.y;
  const float h = length2 > 0 ? std::clamp((pa.x * ba.x + pa.y * ba.y) / length2, 0.0f, 1.0f) : 0;
  return (pa - ba * h).Length() - halfWidth;
}

float Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

}  // namespace backend
