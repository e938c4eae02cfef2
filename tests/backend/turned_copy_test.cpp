/*
 * Draws one L-shaped picture twice per case, first through SDL's own rotated copy and then as
 * pixels turned beforehand by TurnedCopy::Make and put down unrotated where TurnedCopy::Place
 * says. Both drawings go over black on one software renderer, and MassOf reads each back before
 * the next clear wipes it. The brightness and its centre are compared instead of single pixels, so
 * the two may differ a little along their edges.
 */
#include "backend/sdl/turned_copy.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using backend::TurnedCopy;

// Leaves room around the shape for every turn below; anything cut off at the edge would lower the
// total and shift the centre.
constexpr int kCanvas = 160;

// An upright L, opaque white on clear: turned or mirrored, it shows where it went.
std::vector<uint8_t> LShape(int w, int h) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (x < w / 3 || y >= h * 3 / 4) {
        uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        p[0] = p[1] = p[2] = p[3] = 255;
      }
    }
  }
  return rgba;
}

struct Mass {
  double total = 0;
  double x = 0;
  double y = 0;
};

Mass MassOf(SDL_Renderer* renderer) {
  std::vector<uint32_t> pixels(kCanvas * kCanvas);
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kCanvas * 4);
  Mass mass;
  for (int y = 0; y < kCanvas; ++y) {
    for (int x = 0; x < kCanvas; ++x) {
      // The low byte of ARGB8888 is blue; with white drawn over black it tells how much of the
      // pixel is covered.
      const double v = (pixels[static_cast<size_t>(y * kCanvas + x)] & 0xFF) / 255.0;
      mass.total += v;
      // Weighs by pixel centres: a single lit pixel in column 10 gives 10.5.
      mass.x += v * (x + 0.5);
      mass.y += v * (y + 0.5);
    }
  }
  // A black canvas keeps its zeros here instead of dividing by zero.
  if (mass.total > 0) mass.x /= mass.total, mass.y /= mass.total;
  return mass;
}

// The copy turned ahead of time lands where the renderer's own turned copy lands.
TEST(TurnedCopyTest, LandsWhereTheRendererWouldTurnIt) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormat(0, kCanvas, kCanvas, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  const int w = 48, h = 36;
  const std::vector<uint8_t> shape = LShape(w, h);
  // Sums the source's opacity: 16 * 36 pixels in the stem and 32 * 9 in the rest of the foot make
  // 864.
  double area = 0;
  for (size_t i = 3; i < shape.size(); i += 4)
    area += shape[i] / 255.0;
  SDL_Texture* original =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
  SDL_UpdateTexture(original, nullptr, shape.data(), w * 4);
  SDL_SetTextureBlendMode(original, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(original, SDL_ScaleModeLinear);

  struct Case {
    double degrees;
    bool flipX;
    bool flipY;
    SDL_FPoint pivot;
  };
  // Pivots count from the rectangle's top left corner. With 90 degrees and pivot {0, 0}, the
  // corner at (50, 62) stays put and the shape swings clockwise to cover x 14 to 50 and y 62 to
  // 110.
  const Case cases[] = {
      {0, true, false, {24, 18}}, {30, false, false, {24, 18}}, {-12, true, false, {24, 36}},
      {90, false, true, {0, 0}},  {181, true, true, {10, 30}},  {347, false, false, {40, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.degrees << " degrees, flips " << c.flipX << c.flipY
                                      << ", pivot " << c.pivot.x << "," << c.pivot.y);
    const SDL_FRect rect{50.0f, 62.0f, static_cast<float>(w), static_cast<float>(h)};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer, original, nullptr, &rect, c.degrees, &c.pivot,
                      static_cast<SDL_RendererFlip>(flip));
    const Mass expected = MassOf(renderer);

    const TurnedCopy copy = TurnedCopy::Make(shape, w, h, c.flipX, c.flipY, c.degrees);
    ASSERT_GT(copy.width, 0);
    SDL_Texture* turned = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                            SDL_TEXTUREACCESS_STATIC, copy.width, copy.height);
    SDL_UpdateTexture(turned, nullptr, copy.pixels.data(), copy.width * 4);
    SDL_SetTextureBlendMode(turned, SDL_BLENDMODE_BLEND);
    int left = 0, top = 0;
    TurnedCopy::Place(copy.width, copy.height, rect.x, rect.y, rect.w, rect.h, c.pivot.x, c.pivot.y,
                      c.degrees, left, top);
    SDL_RenderClear(renderer);
    // The same size as the texture, so the renderer neither scales nor turns it.
    const SDL_Rect at{left, top, copy.width, copy.height};
    SDL_RenderCopy(renderer, turned, nullptr, &at);
    const Mass got = MassOf(renderer);
    SDL_DestroyTexture(turned);

    ASSERT_GT(expected.total, 0);
    // Turning keeps a shape's area (the renderer's own turn trims a little off its rim).
    EXPECT_NEAR(got.total / area, 1.0, 0.02);
    EXPECT_NEAR(got.x, expected.x, 1.0);
    EXPECT_NEAR(got.y, expected.y, 1.0);
  }
  // The renderer draws into the target surface, so the surface must be freed after it.
  SDL_DestroyTexture(original);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
