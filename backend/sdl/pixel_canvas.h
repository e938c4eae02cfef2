#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/vec.h"
#include "engine/render/color.h"

namespace backend {

// A small RGBA picture (straight alpha, row 0 at the top) that procedural art paints into.
// Shapes are given as signed distance functions in pixels, which makes every edge smooth.
class PixelCanvas {
 public:
  PixelCanvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  engine::Color At(int x, int y) const;

  // Paints `color` over the picture wherever `distance` (negative inside) says, with
  // a one-pixel soft edge.
  void Shape(const std::function<float(engine::Vec2)>& distance, engine::Color color);
  // Per-pixel colour from a function of the pixel centre; alpha composited over.
  void Paint(const std::function<engine::Color(engine::Vec2)>& shader);
  void Over(int x, int y, engine::Color color);
  // The same for a pixel given as four bytes (straight alpha).
  void Over(int x, int y, const uint8_t* rgba);

  // Signed distances, centre-relative where it matters.
  static float Circle(engine::Vec2 p, engine::Vec2 centre, float radius);
  static float Ellipse(engine::Vec2 p, engine::Vec2 centre, engine::Vec2 radii);
  static float RoundRect(engine::Vec2 p, engine::Vec2 min, engine::Vec2 max, float radius);
  static float Segment(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, float halfWidth);

 private:
  int width_;
  int height_;
  std::vector<uint8_t> bytes_;
};

// Resizes an RGBA picture (straight alpha, 4 bytes a pixel, rows top down) smoothly: whole
// source areas are averaged when shrinking, neighbours blended when growing, both in
// premultiplied colour so that transparent edges do not darken.
std::vector<uint8_t> Resample(const uint8_t* rgba, int width, int height, int pitch,
                              int targetWidth, int targetHeight);

// A repeatable hash of a cell, for speckles that do not shimmer from frame to frame.
float Hash(int x, int y, int seed = 0);

}  // namespace backend
