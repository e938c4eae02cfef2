#include "backend/sdl/shape_cache.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "backend/sdl/rounded_geometry.h"

namespace {

using backend::RoundedGeometry;
using backend::ShapeCache;

// The alpha of the top-left `width` x `height` pixels of a surface (ARGB8888), row by row.
std::vector<uint8_t> AlphaOf(SDL_Surface* surface, int width, int height) {
  std::vector<uint8_t> out;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x)
      out.push_back(static_cast<uint8_t>(row[x] >> 24));
  }
  return out;
}

// The coverage as the whole shape drawn at once by a software renderer gives it: what every
// mask must hold, however it is made.
std::vector<uint8_t> DrawnWhole(int width, int height, SDL_FRect rect, float radius, float ring) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
  SDL_SetRenderDrawBlendMode(software, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(software, 255, 255, 255, 0);
  SDL_RenderClear(software);
  RoundedGeometry().Draw(software, rect, radius, {255, 255, 255, 255}, ring);
  SDL_RenderFlush(software);
  std::vector<uint8_t> alpha = AlphaOf(surface, width, height);
  SDL_DestroyRenderer(software);
  SDL_FreeSurface(surface);
  return alpha;
}

struct ShapeCase {
  std::string name;
  SDL_FRect rect;
  float radius;
  float ring;
  friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

class ShapeCacheMaskTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeCacheMaskTest, CoverageIsTheSameAsTheShapeDrawnWhole) {
  const ShapeCase& c = GetParam();
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 1600, 600, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
  ASSERT_NE(renderer, nullptr);
  {
    ShapeCache shapes(renderer);
    SDL_Rect target{};
    const ShapeCache::Shape* shape =
        shapes.Get(c.rect, c.radius, c.ring, {255, 255, 255, 255}, false, target);
    ASSERT_NE(shape, nullptr);
    ASSERT_LE(shape->width, screen->w);
    ASSERT_LE(shape->height, screen->h);
    // The texture's own pixels, copied out unblended.
    SDL_SetTextureBlendMode(shape->texture, SDL_BLENDMODE_NONE);
    const SDL_Rect whole{0, 0, shape->width, shape->height};
    SDL_RenderCopy(renderer, shape->texture, nullptr, &whole);
    SDL_RenderFlush(renderer);
    const SDL_FRect local{c.rect.x - static_cast<float>(target.x),
                          c.rect.y - static_cast<float>(target.y), c.rect.w, c.rect.h};
    const std::vector<uint8_t> expected =
        DrawnWhole(shape->width, shape->height, local, c.radius, c.ring);
    const std::vector<uint8_t> got = AlphaOf(screen, shape->width, shape->height);
    int differing = 0;
    for (size_t i = 0; i < got.size(); ++i)
      differing += got[i] != expected[i];
    EXPECT_EQ(differing, 0) << "of " << got.size() << " pixels";
    // What the cache calls solid is solid.
    for (const SDL_Rect& r : *shape->solid) {
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
          ASSERT_EQ(expected[static_cast<size_t>(y) * shape->width + x], 255) << x << "," << y;
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(screen);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeCacheMaskTest,
    ::testing::Values(ShapeCase{"Button", {10.25f, 20.5f, 340, 58}, 14, 0},
                      ShapeCase{"Hill", {-120, 30.75f, 1500, 520}, 260, 0},
                      ShapeCase{"Card", {3.5f, 7.25f, 460, 470}, 22, 0},
                      ShapeCase{"SquareCorners", {0, 0, 300, 200}, 0, 0},
                      ShapeCase{"Pill", {5, 5, 400, 40}, 20, 0},
                      ShapeCase{"Tiny", {1.25f, 1.75f, 9, 6}, 3, 0},
                      ShapeCase{"Outline", {12.75f, 4, 420, 180}, 18, 4},
                      ShapeCase{"ThickOutline", {0.5f, 0.5f, 260, 260}, 40, 60},
                      ShapeCase{"OutlineWiderThanHalf", {2, 2, 120, 60}, 10, 32}),
    [](const auto& info) { return info.param.name; });

}  // namespace
