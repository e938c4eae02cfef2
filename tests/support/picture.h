/*
 * Reads an image into memory and samples its colours as floats, for checks that allow some
 * tolerance. The constructor brings whatever was loaded to one four-byte layout, which Pixel
 * indexes directly and At averages over. Loaded must be true before the size or a colour is asked
 * for, as those calls dereference the surface.
 */
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/math/vec.h"

namespace testing_support {

struct Rgb {
  float r, g, b;
  // Sums the channel differences, so black to white is 3, not 1.
  float Distance(Rgb o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
  float Brightness() const { return (r + g + b) / 3; }
};

// A PNG read back for sampling, as RGBA bytes.
class Picture {
 public:
  explicit Picture(const std::string& path) : surface_(IMG_Load(path.c_str())) {
    if (surface_) {
      // RGBA32 means R, G, B, A in byte order on any machine. The conversion returns a new
      // surface, so the loaded one is freed; if it fails, Loaded reports false.
      SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(surface_);
      surface_ = converted;
    }
  }
  ~Picture() { SDL_FreeSurface(surface_); }
  // The surface has one owner; a copy would free it twice.
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool Loaded() const { return surface_ != nullptr; }
  int Width() const { return surface_->w; }
  int Height() const { return surface_->h; }
  Rgb Pixel(int x, int y) const {
    // Rows are stepped by pitch, which may exceed width * 4 through padding. The coordinates are
    // not checked here.
    const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
  }
  // The mean colour of a small square around a point, in [0, 1].
  Rgb At(engine::Vec3 screen, int radius = 2) const {
    Rgb sum{0, 0, 0};
    int count = 0;
    for (int y = static_cast<int>(screen.y) - radius; y <= static_cast<int>(screen.y) + radius;
         ++y) {
      for (int x = static_cast<int>(screen.x) - radius; x <= static_cast<int>(screen.x) + radius;
           ++x) {
        // Points off the picture are left out of the mean: radius 2 covers 25 pixels, but only 9
        // at corner (0, 0).
        if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) continue;
        const Rgb p = Pixel(x, y);
        sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b};
        ++count;
      }
    }
    // A square wholly outside the picture gives black instead of dividing by zero.
    return count ? Rgb{sum.r / count, sum.g / count, sum.b / count} : Rgb{0, 0, 0};
  }

 private:
  SDL_Surface* surface_;
};

}  // namespace testing_support
