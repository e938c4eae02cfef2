#include "backend/sdl/shape_cache.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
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

// A software renderer over a plain surface, as the game draws without a graphics card, and a
// cache on it.
class ShapeCacheMaskTest : public ::testing::TestWithParam<ShapeCase> {
 protected:
  ShapeCacheMaskTest()
      : screen_(SDL_CreateRGBSurfaceWithFormat(0, 1600, 600, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(screen_)),
        shapes_(std::make_unique<ShapeCache>(renderer_)) {}
  ~ShapeCacheMaskTest() override {
    shapes_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(screen_);
  }

  // Pixels of the cached shape's coverage that differ from the shape drawn whole; fails too
  // when what the cache calls solid is not.
  int Differing(const ShapeCase& c) {
    SDL_Rect target{};
    const ShapeCache::Shape* shape =
        shapes_->Get(c.rect, c.radius, c.ring, {255, 255, 255, 255}, false, target);
    if (!shape || shape->width > screen_->w || shape->height > screen_->h) {
      ADD_FAILURE() << "no shape";
      return -1;
    }
    // The texture's own pixels, copied out unblended.
    SDL_SetTextureBlendMode(shape->texture, SDL_BLENDMODE_NONE);
    const SDL_Rect whole{0, 0, shape->width, shape->height};
    SDL_RenderCopy(renderer_, shape->texture, nullptr, &whole);
    SDL_RenderFlush(renderer_);
    const SDL_FRect local{c.rect.x - static_cast<float>(target.x),
                          c.rect.y - static_cast<float>(target.y), c.rect.w, c.rect.h};
    const std::vector<uint8_t> expected =
        DrawnWhole(shape->width, shape->height, local, c.radius, c.ring);
    const std::vector<uint8_t> got = AlphaOf(screen_, shape->width, shape->height);
    int differing = 0;
    for (size_t i = 0; i < got.size(); ++i)
      differing += got[i] != expected[i];
    for (const SDL_Rect& r : *shape->solid) {
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
          if (expected[static_cast<size_t>(y) * shape->width + x] != 255) {
            ADD_FAILURE() << "not solid at " << x << "," << y;
            return -1;
          }
    }
    return differing;
  }

  SDL_Surface* screen_;
  SDL_Renderer* renderer_;
  std::unique_ptr<ShapeCache> shapes_;
};

TEST_P(ShapeCacheMaskTest, CoverageIsTheSameAsTheShapeDrawnWhole) {
  EXPECT_EQ(Differing(GetParam()), 0);
}

const ShapeCase kShapes[] = {{"Button", {10.25f, 20.5f, 340, 58}, 14, 0},
                             {"Hill", {-120, 30.75f, 1500, 520}, 260, 0},
                             {"Card", {3.5f, 7.25f, 460, 470}, 22, 0},
                             {"SquareCorners", {0, 0, 300, 200}, 0, 0},
                             {"Pill", {5, 5, 400, 40}, 20, 0},
                             {"Tiny", {1.25f, 1.75f, 9, 6}, 3, 0},
                             {"Outline", {12.75f, 4, 420, 180}, 18, 4},
                             {"ThickOutline", {0.5f, 0.5f, 260, 260}, 40, 60},
                             {"OutlineWiderThanHalf", {2, 2, 120, 60}, 10, 32}};

TEST_F(ShapeCacheMaskTest, MasksMadeOneAfterAnotherInOneFrameKeepNothingOfEachOther) {
  // Big ones before small ones and the other way round, all in one frame.
  for (const ShapeCase& c : kShapes)
    EXPECT_EQ(Differing(c), 0) << c.name;
  shapes_->EndFrame();
  for (auto it = std::rbegin(kShapes); it != std::rend(kShapes); ++it) {
    ShapeCase moved = *it;
    moved.rect.x += 0.5f;
    EXPECT_EQ(Differing(moved), 0) << moved.name << " moved";
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeCacheMaskTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return info.param.name; });

}  // namespace
