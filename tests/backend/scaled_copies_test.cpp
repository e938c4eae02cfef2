/*
 * Compares ready-made scaled and tinted textures from `ScaledCopies` with what SDL's software
 * renderer produces when it stretches and tints the picture itself, and checks when a stored copy
 * is found again. The fixture owns a screen surface, a renderer drawing into it and a source
 * picture. Each comparison clears the screen, draws one way, reads the pixels, then repeats this
 * the other way.
 */
#include "backend/sdl/scaled_copies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using backend::ScaledCopies;

// A software renderer over a plain surface, as the game draws without a graphics card.
class ScaledCopiesTest : public ::testing::Test {
 protected:
  ScaledCopiesTest()
      : screen_(SDL_CreateRGBSurfaceWithFormat(0, 200, 120, 32, SDL_PIXELFORMAT_RGB888)),
        renderer_(SDL_CreateSoftwareRenderer(screen_)),
        picture_(SDL_CreateRGBSurfaceWithFormat(0, 48, 40, 32, SDL_PIXELFORMAT_ARGB8888)) {
    // A picture with soft alpha and colour in every direction, so that filtering shows.
    for (int y = 0; y < picture_->h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(picture_->pixels) +
                                              y * picture_->pitch);
      for (int x = 0; x < picture_->w; ++x) {
        // Over 48 x 40 pixels the colours stay within a byte (at most 235, 234 and 255), so they
        // form smooth ramps, while the alpha wraps around at 256 and gives hard steps too.
        row[x] =
            SDL_MapRGBA(picture_->format, static_cast<Uint8>(x * 5), static_cast<Uint8>(y * 6),
                        static_cast<Uint8>(255 - x * 3), static_cast<Uint8>((x * y * 7) % 256));
      }
    }
  }
  ~ScaledCopiesTest() override {
    SDL_FreeSurface(picture_);
    // The renderer draws into `screen_`, so it has to go before that surface is freed.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(screen_);
  }

  void Clear() {
    SDL_SetRenderDrawColor(renderer_, 30, 90, 60, 255);
    SDL_RenderClear(renderer_);
  }
  std::vector<uint32_t> Pixels() {
    // SDL may queue draw commands; without the flush the surface could still hold the previous
    // picture.
    SDL_RenderFlush(renderer_);
    std::vector<uint32_t> out(static_cast<size_t>(screen_->w) * screen_->h);
    for (int y = 0; y < screen_->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(screen_->pixels) +
                                                          y * screen_->pitch);
      // Copied row by row because the surface's pitch may be wider than its pixels.
      std::copy(row, row + screen_->w, out.begin() + static_cast<ptrdiff_t>(y) * screen_->w);
    }
    return out;
  }
  static int LargestDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      // The three shifts pick the colour bytes of an RGB888 pixel. The unused top byte is left
      // out, as its content means nothing.
      for (int shift : {0, 8, 16})
        largest = std::max(largest, std::abs(static_cast<int>((a[i] >> shift) & 0xff) -
                                             static_cast<int>((b[i] >> shift) & 0xff)));
    }
    return largest;
  }

  // Members are initialised in this order, and the renderer is made from the screen, so `screen_`
  // must stay above it.
  SDL_Surface* screen_;
  SDL_Renderer* renderer_;
  SDL_Surface* picture_;
};

TEST_F(ScaledCopiesTest, ACopyAsShownLooksLikeTheRendererStretchingAndTintingItself) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, picture_);
  ASSERT_NE(texture, nullptr);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Being local, this is gone before the fixture's destructor destroys the renderer it was given.
  ScaledCopies copies(renderer_);
  struct Case {
    SDL_Rect shown;
    SDL_Color color;
  };
  const Case cases[] = {
      {{10, 10, 48, 40}, {255, 255, 255, 255}},  // as it is
      {{5, 7, 30, 25}, {255, 255, 255, 255}},    // smaller
      {{20, 3, 90, 70}, {200, 120, 40, 255}},    // bigger and tinted
      {{60, 30, 37, 29}, {90, 200, 250, 140}},   // tinted and faded
  };
  for (const Case& c : cases) {
    Clear();
    // The reference picture: SDL applies tint and fade while it stretches.
    SDL_SetTextureColorMod(texture, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(texture, c.color.a);
    SDL_RenderCopy(renderer_, texture, nullptr, &c.shown);
    const std::vector<uint32_t> itself = Pixels();

    Clear();
    const SDL_Rect whole{0, 0, picture_->w, picture_->h};
    SDL_Texture* copy = copies.Make(7, picture_, whole, c.shown.w, c.shown.h, c.color);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copies.Find(7, whole, c.shown.w, c.shown.h, c.color), copy);
    // The tint is already in the copy's pixels, but the alpha is not, so it must be set before
    // each draw. Setting the colour as well would tint twice.
    SDL_SetTextureAlphaMod(copy, c.color.a);
    SDL_RenderCopy(renderer_, copy, nullptr, &c.shown);
    // Blending a fully opaque copy takes SDL's quicker path, which may round one step apart.
    EXPECT_LE(LargestDifference(itself, Pixels()), 2) << c.shown.w << "x" << c.shown.h;
  }
  SDL_DestroyTexture(texture);
}

TEST_F(ScaledCopiesTest, CopiesAreKeptApartByOwnerSizeAndColourAndLetGoWhenUnused) {
  ScaledCopies copies(renderer_);
  const SDL_Rect whole{0, 0, picture_->w, picture_->h};
  const SDL_Color white{255, 255, 255, 255};
  SDL_Texture* a = copies.Make(1, picture_, whole, 20, 20, white);
  ASSERT_NE(a, nullptr);
  // Each of the next four lookups changes one part of the key: owner, width, tint, then source
  // part. A hit on any of them would draw the wrong picture.
  EXPECT_EQ(copies.Find(2, whole, 20, 20, white), nullptr);
  EXPECT_EQ(copies.Find(1, whole, 21, 20, white), nullptr);
  EXPECT_EQ(copies.Find(1, whole, 20, 20, {255, 0, 255, 255}), nullptr);
  EXPECT_EQ(copies.Find(1, {0, 0, 10, 10}, 20, 20, white), nullptr);
  EXPECT_EQ(copies.Find(1, whole, 20, 20, {255, 255, 255, 40}), a) << "alpha is applied per copy";
  // Too big, or a part outside the picture: no copy.
  EXPECT_EQ(copies.Make(1, picture_, whole, ScaledCopies::kLargest + 1, 20, white), nullptr);
  // The part runs from x 40 to 60, but the picture is only 48 wide.
  EXPECT_EQ(copies.Make(1, picture_, {40, 0, 20, 20}, 20, 20, white), nullptr);
  // Runs kKeepFrames + 1 times, one frame more than an unused copy is kept.
  for (long i = 0; i <= ScaledCopies::kKeepFrames; ++i)
    copies.EndFrame();
  EXPECT_EQ(copies.Find(1, whole, 20, 20, white), nullptr);
}

}  // namespace
