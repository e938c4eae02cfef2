/*
 * Checks that redrawing just the changed part of a window leaves the same pixels as drawing the
 * frame whole. A frame goes in a fixed order: BeginFrame, the scene's recorded calls, Render,
 * Present; RedrawnPixels then tells how much Render painted. Colours, blend modes and tints are
 * set on SDL itself, ahead of the recorder call they apply to. Invalidate before Render forces a
 * whole drawing, which serves as the reference picture.
 */
#include "backend/sdl/frame_recorder.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using backend::FrameRecorder;

constexpr int kWidth = 320;
constexpr int kHeight = 200;

// The texture belongs to the renderer and is freed with it, so TearDown does not destroy textures
// itself. The same size and seed give the same pixels.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, int w, int h, uint32_t seed) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // A soft round spot with a pattern inside, so that a shifted or smeared copy shows.
      const int dx = 2 * x - w, dy = 2 * y - h;
      // Doubled coordinates keep the centre at zero without fractions. For 24 by 24 the limit is
      // 576: x = y = 12 gives 0, so alpha 255; the corner x = y = 0 gives 1152, outside, and since
      // 0 % 3 is 0 its alpha is 90.
      const uint32_t alpha = dx * dx + dy * dy < w * h ? 255u : (x + y) % 3 == 0 ? 90u : 0u;
      const uint32_t colour = (seed * 2654435761u) ^ static_cast<uint32_t>(x * 40503 + y * 977);
      pixels[static_cast<size_t>(y * w + x)] = (alpha << 24) | (colour & 0xFFFFFF);
    }
  }
  SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

// A software renderer on a dummy window, as the game has without a graphics card.
class FrameRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("frames", 0, 0, kWidth, kHeight, 0);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    recorder_ = std::make_unique<FrameRecorder>(renderer_, window_);
    sprite_ = MakeTexture(renderer_, 24, 24, 1);
    other_ = MakeTexture(renderer_, 30, 18, 2);
    backdrop_ = MakeTexture(renderer_, 40, 25, 3);
    // Linear filtering mixes neighbouring texels, so a partial redraw that samples the backdrop
    // from a slightly different place shows up in the comparison.
    SDL_SetTextureScaleMode(backdrop_, SDL_ScaleModeLinear);
  }
  void TearDown() override {
    // TearDown runs even when SetUp stopped halfway, hence the null checks below. The recorder was
    // built on the renderer and window, so it goes before them.
    recorder_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  std::vector<uint32_t> Pixels() {
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4);
    return pixels;
  }

  // Records frame `t` of a scene, draws it as the window would and returns what the window
  // holds; then draws the same frame whole and expects the very same pixels.
  std::vector<uint32_t> DrawAndCheck(const std::function<void(int)>& scene, int t) {
    recorder_->BeginFrame();
    scene(t);
    recorder_->Render();
    recorder_->Present();
    // Taken now, because the invalidated second pass would replace the count with that of a whole
    // frame.
    redrawn_ = recorder_->RedrawnPixels();
    std::vector<uint32_t> shown = Pixels();
    // The scene runs twice for one t, so it must depend on t alone and put back any texture state
    // it changes. Frame t + 1 then builds on this whole drawing, so a wrong pixel in one step does
    // not carry into the next.
    recorder_->BeginFrame();
    scene(t);
    recorder_->Invalidate();
    recorder_->Render();
    recorder_->Present();
    const std::vector<uint32_t> whole = Pixels();
    long differing = 0;
    for (size_t i = 0; i < shown.size(); ++i)
      differing += shown[i] != whole[i];
    EXPECT_EQ(differing, 0) << "pixels of frame " << t << " differ from the frame drawn whole";
    return shown;
  }

  // The picture under everything: a clear, a stretched, filtered backdrop and a fill.
  void Backdrop() {
    // Clear and Fill take no colour of their own, so the renderer's draw colour has to be set
    // before each.
    SDL_SetRenderDrawColor(renderer_, 30, 90, 160, 255);
    recorder_->Clear();
    // Spans x from -7.5 to 294 and y from 12.25 to 164: it hangs over the left edge, starts
    // between pixels and leaves the clear colour in view elsewhere.
    recorder_->Copy(backdrop_, nullptr, SDL_FRect{-7.5f, 12.25f, 301.5f, 151.75f});
    SDL_SetRenderDrawColor(renderer_, 200, 120, 40, 140);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    recorder_->Fill(SDL_FRect{100.5f, 140, 150, 40});
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FrameRecorder> recorder_;
  long redrawn_ = 0;  // by the frame as the window drew it
  SDL_Texture* sprite_ = nullptr;
  SDL_Texture* other_ = nullptr;
  SDL_Texture* backdrop_ = nullptr;
};

TEST_F(FrameRecorderTest, WhatChangesIsDrawnAgainExactlyAsAWholeFrameWouldBe) {
  // A recorder that always drew whole frames would pass the pixel comparison without proving
  // anything.
  ASSERT_TRUE(recorder_->Incremental());
  struct Case {
    std::string name;
    std::function<void(int)> scene;
  };
  const std::vector<Case> cases = {
      {"a sprite moving over a stretched backdrop",
       [this](int t) {
         // The steps are shorter than the sprite, so its old and new places overlap, and the
         // fractions change how it lands on the pixels.
         Backdrop();
         recorder_->Copy(sprite_, nullptr, SDL_FRect{20.3f + 9.7f * t, 30.6f + 3.1f * t, 24, 24});
       }},
      {"a sprite coming and going",
       [this](int t) {
         Backdrop();
         // The sprite lies partly under the next copy, so when it goes the unchanged copy must be
         // redrawn there too. Its coming and going also shifts that copy's place in the recorded
         // order.
         if (t % 2 == 1) recorder_->Copy(sprite_, nullptr, SDL_Rect{140, 60, 24, 24});
         recorder_->Copy(other_, nullptr, SDL_Rect{150, 70, 30, 18});
       }},
      {"two overlapping sprites changing places in the order",
       [this](int t) {
         Backdrop();
         SDL_Texture* first = t % 2 == 0 ? sprite_ : other_;
         SDL_Texture* second = t % 2 == 0 ? other_ : sprite_;
         // The rectangles stay put while the textures trade, so comparing places alone would miss
         // the change.
         recorder_->Copy(first, nullptr, SDL_Rect{60, 40, 24, 24});
         recorder_->Copy(second, nullptr, SDL_Rect{70, 50, 30, 18});
       }},
      {"a turning sprite",
       [this](int t) {
         Backdrop();
         // Turned, the square reaches about 28 pixels from its centre instead of 20, so the
         // redrawn area must cover more than the given rectangle.
         recorder_->CopyRotated(sprite_, nullptr, SDL_FRect{200, 50, 40, 40}, 17.0 * t, {20, 20},
                                t % 3 == 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
       }},
      {"a tint and a fading alpha",
       [this](int t) {
         Backdrop();
         // At t = 6 green is 135 and alpha 165, so neither wraps round.
         SDL_SetTextureColorMod(other_, 255, static_cast<Uint8>(255 - 20 * t), 100);
         SDL_SetTextureAlphaMod(other_, static_cast<Uint8>(255 - 15 * t));
         recorder_->Copy(other_, nullptr, SDL_Rect{30, 120, 30, 18});
         // Reset before Render runs, so the recorder must have kept the tint and alpha as they
         // were at the Copy.
         SDL_SetTextureColorMod(other_, 255, 255, 255);
         SDL_SetTextureAlphaMod(other_, 255);
       }},
      {"a clip that widens over a stretched copy",
       [this](int t) {
         Backdrop();
         // The copy is the same for each t and just the clip differs, growing from 10 to 100
         // pixels wide.
         const SDL_Rect clip{50, 20, 10 + 15 * t, 90};
         recorder_->Clip(&clip);
         recorder_->Copy(backdrop_, nullptr, SDL_FRect{40.5f, 15.5f, 200, 120});
         recorder_->Clip(nullptr);
       }},
      {"a sprite's pixels painted anew",
       [this](int t) {
         // Painted in place, as a texture the game fills at run time; only Touched tells.
         std::vector<uint32_t> pixels(24 * 24);
         for (size_t i = 0; i < pixels.size(); ++i)
           pixels[i] = 0xFF000000u | static_cast<uint32_t>((i + 31 * t) * 2654435761u);
         SDL_UpdateTexture(sprite_, nullptr, pixels.data(), 24 * 4);
         FrameRecorder::Touched(sprite_);
         Backdrop();
         recorder_->Copy(sprite_, nullptr, SDL_Rect{250, 150, 24, 24});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Frame 0 is drawn whole, so nothing of the previous case remains; that is why the size limit
    // below starts with frame 1.
    recorder_->Invalidate();
    std::vector<uint32_t> before = DrawAndCheck(c.scene, 0);
    for (int t = 1; t <= 6; ++t) {
      const std::vector<uint32_t> after = DrawAndCheck(c.scene, t);
      // Each of these frames changes a small part of the window, and only that is drawn.
      EXPECT_NE(after, before) << "frame " << t << " changed nothing";
      EXPECT_LT(redrawn_, kWidth * kHeight / 2) << "frame " << t;
      before = after;
    }
  }
}

TEST_F(FrameRecorderTest, OnlyWhatChangedIsDrawnAgain) {
  auto scene = [this](int x) {
    Backdrop();
    recorder_->Copy(sprite_, nullptr, SDL_Rect{x, 40, 24, 24});
  };
  const long window = static_cast<long>(kWidth) * kHeight;
  auto frame = [this, &scene](int x) {
    recorder_->BeginFrame();
    scene(x);
    recorder_->Render();
    recorder_->Present();
  };
  frame(10);
  EXPECT_EQ(recorder_->RedrawnPixels(), window) << "the first frame is drawn whole";
  frame(10);
  EXPECT_EQ(recorder_->RedrawnPixels(), 0) << "a frame like the last draws nothing";
  frame(16);
  // The sprite goes from x 10..34 to 16..40. Joined, that is 30 by 24, or 720 pixels: above the
  // sprite's own 576 and below 1600, with room for a margin.
  EXPECT_GT(recorder_->RedrawnPixels(), 24 * 24);
  EXPECT_LT(recorder_->RedrawnPixels(), 40 * 40) << "the sprite's old and new places, joined";

  recorder_->BeginFrame();
  scene(16);
  recorder_->Invalidate();
  recorder_->Render();
  EXPECT_EQ(recorder_->RedrawnPixels(), window) << "a window that lost its pixels is drawn whole";
  recorder_->Present();

  // Drawn but not shown: what it changed never reached the screen, so the next goes whole.
  frame(20);
  // This frame stops before Present and the same scene follows. Compared by its recorded calls
  // alone, the next frame would look unchanged and draw nothing.
  recorder_->BeginFrame();
  scene(24);
  recorder_->Render();
  frame(24);
  EXPECT_EQ(recorder_->RedrawnPixels(), window);
  frame(24);
  EXPECT_EQ(recorder_->RedrawnPixels(), 0);
}

TEST_F(FrameRecorderTest, MovingMostOfTheWindowDrawsItWhole) {
  auto scene = [this](int t) {
    SDL_SetRenderDrawColor(renderer_, 10, 10, 10, 255);
    recorder_->Clear();
    recorder_->Copy(backdrop_, nullptr, SDL_FRect{static_cast<float>(t), 0, kWidth, kHeight});
  };
  // The second 0 repeats the first frame, so the step to 3 is a change against a settled picture;
  // the count checked is that of this last frame.
  for (int t : {0, 0, 3}) {
    recorder_->BeginFrame();
    scene(t);
    recorder_->Render();
    recorder_->Present();
  }
  EXPECT_EQ(recorder_->RedrawnPixels(), static_cast<long>(kWidth) * kHeight);
}

}  // namespace
