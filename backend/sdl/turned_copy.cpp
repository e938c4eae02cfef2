/*
 * Turns and mirrors an RGBA picture on the CPU and works out where the result belongs on screen.
 * Make walks the pixels of the enlarged box, maps each back into the source and blends the four
 * nearest source pixels. Place uses the same angle convention and needs the size Make produced,
 * because it lines up centres rather than corners.
 */
#include "backend/sdl/turned_copy.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace backend {

TurnedCopy TurnedCopy::Make(const std::vector<uint8_t>& rgba, int width, int height, bool flipX,
                            bool flipY, double degrees) {
  TurnedCopy turned;
  // Bad sizes or a short buffer give an empty 0 x 0 copy. The cast makes the product size_t, so it
  // does not overflow int.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4)
    return turned;
  const double radians = degrees * M_PI / 180.0;
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  // The turned rectangle's box, with a pixel each side for the filtered edge.
  turned.width = static_cast<int>(std::ceil(std::abs(width * c) + std::abs(height * s))) + 2;
  // A 10 x 10 picture at 45 degrees spans 14.14, rounded up to 15, plus 2 makes 17.
  turned.height = static_cast<int>(std::ceil(std::abs(width * s) + std::abs(height * c))) + 2;
  turned.pixels.assign(static_cast<size_t>(turned.width) * turned.height * 4, 0);

  // Colours weighted by their alpha, so that the clear pixels around a shape bleed no colour
  // into its edge when neighbours are blended.
  auto texel = [&](int x, int y) -> std::array<float, 4> {
    // Tested before mirroring, so positions outside stay clear whichever way the picture is
    // flipped.
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    if (flipX) x = width - 1 - x;
    if (flipY) y = height - 1 - y;
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    const float a = p[3] / 255.0f;
    return {p[0] * a, p[1] * a, p[2] * a, static_cast<float>(p[3])};
  };
  const double halfW = turned.width * 0.5;
  const double halfH = turned.height * 0.5;
  for (int j = 0; j < turned.height; ++j) {
    for (int i = 0; i < turned.width; ++i) {
      // This pixel's centre, turned back into the unturned picture.
      const double dx = i + 0.5 - halfW;
      const double dy = j + 0.5 - halfH;
      // The inverse rotation, with whole numbers at source pixel centres: 10 wide at 0 degrees
      // gives a 12 wide box, where i = 1 yields u = 0.
      const double u = dx * c + dy * s + width * 0.5 - 0.5;
      const double v = -dx * s + dy * c + height * 0.5 - 0.5;
      const int x0 = static_cast<int>(std::floor(u));
      const int y0 = static_cast<int>(std::floor(v));
      // -1 is let through because its right or lower neighbour may be inside, which makes the soft
      // edge.
      if (x0 < -1 || y0 < -1 || x0 >= width || y0 >= height) continue;
      const auto fx = static_cast<float>(u - x0);
      const auto fy = static_cast<float>(v - y0);
      const auto a = texel(x0, y0), b = texel(x0 + 1, y0);
      const auto d = texel(x0, y0 + 1), e = texel(x0 + 1, y0 + 1);
      std::array<float, 4> mixed{};
      for (size_t k = 0; k < 4; ++k) {
        const float top = a[k] + (b[k] - a[k]) * fx;
        const float bottom = d[k] + (e[k] - d[k]) * fx;
        mixed[k] = top + (bottom - top) * fy;
      }
      // Such an alpha would round to 0, and skipping it keeps the division below away from zero.
      if (mixed[3] < 0.5f) continue;
      uint8_t* out = &turned.pixels[(static_cast<size_t>(j) * turned.width + i) * 4];
      // Undoes the alpha weighting: opaque 200 blended half with clear gives 100 at alpha 127.5,
      // and 100 times 2 is 200 again.
      const float unweight = 255.0f / mixed[3];
      for (size_t k = 0; k < 3; ++k)
        out[k] = static_cast<uint8_t>(std::clamp(mixed[k] * unweight + 0.5f, 0.0f, 255.0f));
      out[3] = static_cast<uint8_t>(std::min(255.0f, mixed[3] + 0.5f));
    }
  }
  return turned;
}

void TurnedCopy::Place(int copyWidth, int copyHeight, float x, float y, float w, float h,
                       float pivotX, float pivotY, double degrees, int& left, int& top) {
  // The rectangle's centre turns about the pivot; the copy is centred on where it lands.
  const double radians = degrees * M_PI / 180.0;
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  const double dx = w * 0.5 - pivotX;
  const double dy = h * 0.5 - pivotY;
  // For a 20 x 10 rectangle at (100, 50) turned 90 degrees about its corner, the centre offset
  // (10, 5) becomes (-5, 10), so the centre is (95, 60) and a 12 x 22 copy starts at (89, 49).
  const double centreX = x + pivotX + dx * c - dy * s;
  const double centreY = y + pivotY + dx * s + dy * c;
  left = static_cast<int>(std::lround(centreX - copyWidth * 0.5));
  top = static_cast<int>(std::lround(centreY - copyHeight * 0.5));
}

}  // namespace backend
