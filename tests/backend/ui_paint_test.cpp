#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/windowed_run.h"
#include "backend/sdl/sdl_platform.h"
#include "engine/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/scenes/ui_kit.h"

namespace {

using engine::Vec2;

struct Pixel {
  int r, g, b;
};

// Reads pixels back from a shot.
class Shot {
 public:
  explicit Shot(const std::string& path) : surface_(IMG_Load(path.c_str())) {
    if (surface_) {
      SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(surface_);
      surface_ = converted;
    }
  }
  ~Shot() { SDL_FreeSurface(surface_); }
  bool Loaded() const { return surface_ != nullptr; }
  Pixel At(int x, int y) const {
    const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
  // How many pixels of a box differ from `background` by more than `threshold`.
  int Differing(int x0, int y0, int w, int h, Pixel background, int threshold = 60) const {
    int count = 0;
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) {
        const Pixel p = At(x, y);
        if (std::abs(p.r - background.r) + std::abs(p.g - background.g) +
                std::abs(p.b - background.b) >
            threshold)
          ++count;
      }
    }
    return count;
  }

 private:
  SDL_Surface* surface_;
};

class UiPaintTest : public ::testing::Test {
 protected:
  UiPaintTest() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    options.dataFolder = std::string(SUNPATCH_SOURCE_DIR) + "/data";
    options.frames = 3;
    options.audio = false;
    engine.strings().SetTable(
        "en", {{"play", "Play"}, {"body", "Grow carrots <sprite name=\"coin\"> 12"}});
  }
  std::string ShotPath(const std::string& name) {
    const auto folder = std::filesystem::path(SUNPATCH_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    return (folder / (name + ".png")).string();
  }

  engine::Engine engine;
  app::WindowOptions options;
};

TEST_F(UiPaintTest, PanelsAreRoundedButtonsFilledAndTextsDrawnInside) {
  engine::GameObject* cardObject = nullptr;
  engine::Button* button = nullptr;
  {
    engine::Scene::BuildBatch batch(engine.scene());
    engine::GameObject& canvas = game::UiKit::Canvas(engine.scene(), "Canvas", 0);
    engine::GameObject& back = game::UiKit::Stretched(canvas, "Back");
    game::UiKit::Fill(back, engine::Color::Rgb(40, 60, 90));
    cardObject = &game::UiKit::Card(canvas, "Card", {0, 0}, {400, 300}, {100, 100});
    button = &game::UiKit::Button(*cardObject, "Play", "play", game::ButtonStyle::Primary,
                                  {0.5f, 0}, {300, 60}, {0, 40});
    engine::GameObject& body =
        game::UiKit::Rect(*cardObject, "Body", {0.5f, 0}, {360, 40}, {0, 130});
    game::UiKit::Label(body, "Label", "body", 26);
    game::UiKit::Slider(*cardObject, "Music", "play", {0.5f, 0}, {340, 74}, {0, 190});
  }
  engine.ui().SetSelected(button);  // the focus ring
  options.screenshot = ShotPath("ui_paint");
  ASSERT_EQ(app::RunHeadlessShot(engine, options), 0);
  Shot shot(options.screenshot);
  ASSERT_TRUE(shot.Loaded());
  const Pixel backdrop = shot.At(20, 20);
  // The card's corner is cut round: its very corner shows the backdrop, a little inside is card.
  const Pixel corner = shot.At(101, 101);
  EXPECT_LT(std::abs(corner.r - backdrop.r) + std::abs(corner.b - backdrop.b), 30);
  const Pixel inside = shot.At(130, 130);
  EXPECT_GT(inside.r, 230);
  EXPECT_GT(inside.g, 220);
  // The button is green in the middle of its left part (away from its caption).
  const Pixel green = shot.At(175, 170);
  EXPECT_GT(green.g, green.r + 40);
  EXPECT_GT(green.g, green.b + 60);
  // Letters are drawn inside the body text's box, in the card's paper colour around them.
  EXPECT_GT(shot.Differing(120, 230, 360, 40, inside), 80);
  // The focus ring: yellow just outside the button's edge.
  const Pixel ring = shot.At(300, 137);
  EXPECT_GT(ring.r, 200);
  EXPECT_GT(ring.g, 160);
  EXPECT_LT(ring.b, 140);
}

// Big panels are drawn once and then copied: two of one shape keep their own colours, also
// when one of them changes colour between frames.
TEST_F(UiPaintTest, PanelsOfOneShapeKeepTheirOwnColoursAsTheyChange) {
  engine::Image* first = nullptr;
  {
    engine::Scene::BuildBatch batch(engine.scene());
    engine::GameObject& canvas = game::UiKit::Canvas(engine.scene(), "Canvas", 0);
    game::UiKit::Fill(game::UiKit::Stretched(canvas, "Back"), engine::Color::Rgb(0, 0, 0));
    engine::GameObject& a = game::UiKit::Rect(canvas, "A", {0, 0}, {300, 200}, {100, 100});
    first = &game::UiKit::Fill(a, engine::Color::Rgb(220, 40, 40), 30);
    engine::GameObject& b = game::UiKit::Rect(canvas, "B", {0, 0}, {300, 200}, {600, 100});
    game::UiKit::Fill(b, engine::Color::Rgb(40, 40, 220), 30);
  }
  options.beforeFrame = [&](engine::Engine&, long frame) {
    if (frame == 1) first->color = engine::Color::Rgb(40, 220, 40);
    return true;
  };
  options.screenshot = ShotPath("ui_shapes");
  ASSERT_EQ(app::RunHeadlessShot(engine, options), 0);
  Shot shot(options.screenshot);
  ASSERT_TRUE(shot.Loaded());
  const Pixel green = shot.At(250, 200);
  EXPECT_GT(green.g, 200);
  EXPECT_LT(green.r, 60);
  const Pixel blue = shot.At(750, 200);
  EXPECT_GT(blue.b, 200);
  EXPECT_LT(blue.g, 60);
  // Still rounded: the very corners show the black behind.
  for (const auto& [x, y] : {std::pair{101, 101}, std::pair{601, 298}}) {
    const Pixel corner = shot.At(x, y);
    EXPECT_LT(corner.r + corner.g + corner.b, 60) << x << "," << y;
  }
}

// What a solid panel covers is not drawn (a card's shadow under the card, the world under a
// full-screen panel), and what shows is the same as if everything had been drawn.
class CoveredPaintTest : public UiPaintTest {
 protected:
  struct Frame {
    std::vector<uint8_t> rgba;
    long blended = 0;
    Pixel At(int x, int y) const {
      const uint8_t* p = &rgba[(static_cast<size_t>(y) * 1280 + x) * 4];
      return {p[0], p[1], p[2]};
    }
  };
  // The canvas: a full-screen back in `backColor`, and a card whose body has `bodyAlpha`.
  Frame Paint(engine::Color backColor, float bodyAlpha) {
    engine::Engine local;
    engine::Image* body = nullptr;
    {
      engine::Scene::BuildBatch batch(local.scene());
      engine::GameObject& canvas = game::UiKit::Canvas(local.scene(), "Canvas", 0);
      game::UiKit::Fill(game::UiKit::Stretched(canvas, "Back"), backColor);
      engine::GameObject& card =
          game::UiKit::Card(canvas, "Card", {0, 0}, {400, 300}, {100, 100}, kPaper, 24);
      body = card.Find("Background")->GetComponent<engine::Image>();
    }
    body->color.a = bodyAlpha;
    backend::PlatformOptions platformOptions;
    platformOptions.audio = false;
    platformOptions.vsync = false;
    platformOptions.emojiFont = "none";
    backend::SdlPlatform platform(local, platformOptions);
    EXPECT_TRUE(platform.Open());
    Frame frame;
    for (int i = 0; i < 3; ++i) {
      local.Step(1 / 60.0f);
      platform.Draw();
    }
    frame.blended = platform.InterfaceBlendedPixels();
    frame.rgba.resize(1280 * 720 * 4);
    SDL_RenderReadPixels(platform.Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, frame.rgba.data(),
                         1280 * 4);
    platform.Present();
    return frame;
  }

  static constexpr engine::Color kPaper = engine::Color::Rgb(250, 244, 230);
};

TEST_F(CoveredPaintTest, AShadowUnderASolidCardIsDrawnOnlyWhereItShows) {
  const engine::Color back = engine::Color::Rgb(40, 60, 90);
  const Frame solid = Paint(back, 1);
  const Frame gone = Paint(back, 0);  // no body: the whole shadow shows
  // Outside the card the two pictures are the same pixel for pixel: the shadow's rim.
  long rim = 0;
  for (int y = 90; y < 420; ++y) {
    for (int x = 90; x < 520; ++x) {
      // The card with its own soft edge.
      const bool inCard = x >= 97 && x < 503 && y >= 97 && y < 403;
      if (inCard) continue;
      const Pixel a = solid.At(x, y), b = gone.At(x, y);
      ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << x << "," << y;
      if (a.r != 40 || a.g != 60 || a.b != 90) ++rim;
    }
  }
  EXPECT_GT(rim, 400 * 6);  // the shadow falls below the card
  const Pixel paper = solid.At(300, 250);
  EXPECT_EQ(paper.r, 250);
  EXPECT_EQ(paper.g, 244);
  EXPECT_EQ(paper.b, 230);
  // Under the solid card hardly any of the shadow was blended.
  EXPECT_LT(solid.blended, gone.blended - 300 * 250);
}

TEST_F(CoveredPaintTest, TheWorldIsHiddenOnlyUnderASolidFullScreenPanel) {
  const Frame solid = Paint(engine::Color::Rgb(200, 30, 30), 1);
  const Pixel red = solid.At(700, 600);
  EXPECT_EQ(red.r, 200);
  EXPECT_EQ(red.g, 30);
  EXPECT_EQ(red.b, 30);
  // See-through: the world's clear colour (dark green) mixes in.
  const Frame seeThrough = Paint(engine::Color::Rgb(200, 30, 30, 0.5f), 1);
  const Pixel mixed = seeThrough.At(700, 600);
  EXPECT_LT(mixed.r, 150);
  EXPECT_GT(mixed.g, 40);
}

}  // namespace
