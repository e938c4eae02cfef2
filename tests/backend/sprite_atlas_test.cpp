#include "backend/sdl/sprite_atlas.h"

#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "backend/sdl/sdl_platform.h"
#include "engine/core/log.h"
#include "engine/engine.h"

namespace {

using backend::SpriteAtlas;

const std::string kSpriteMap = std::string(SUNPATCH_SOURCE_DIR) + "/data/art/sprites.json";

// Atlases of the game's own sprite map on a software renderer, as the game draws without a
// graphics card, with the emoji font when the machine has one.
class SpriteAtlasTest : public ::testing::Test {
 protected:
  SpriteAtlasTest()
      : screen_(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(screen_)) {
    ownsTtf_ = !TTF_WasInit() && TTF_Init() == 0;
  }
  ~SpriteAtlasTest() override {
    atlases_.clear();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(screen_);
    if (ownsTtf_) TTF_Quit();
  }
  SpriteAtlas& Open() {
    atlases_.push_back(std::make_unique<SpriteAtlas>(renderer_, log_));
    atlases_.back()->Load(kSpriteMap, "");
    return *atlases_.back();
  }
  // The calls it takes with no time to spare; stops counting at a thousand.
  static int DrainOneAtATime(SpriteAtlas& atlas) {
    int calls = 1;
    while (calls < 1000 && atlas.PaintPending(0))
      ++calls;
    return calls;
  }

  engine::Log log_;
  SDL_Surface* screen_;
  SDL_Renderer* renderer_;
  bool ownsTtf_ = false;
  std::vector<std::unique_ptr<SpriteAtlas>> atlases_;
};

TEST_F(SpriteAtlasTest, OpeningPaintsNothingAndEverySpriteFollowsOneACallAtLeast) {
  SpriteAtlas& atlas = Open();
  const size_t pending = atlas.PendingCount();
  ASSERT_GT(pending, 50u);
  EXPECT_EQ(atlas.PaintedCount(), 0u);

  EXPECT_LE(DrainOneAtATime(atlas), static_cast<int>(pending));
  EXPECT_EQ(atlas.PendingCount(), 0u);
  EXPECT_EQ(atlas.PaintedCount(), pending);
  // Nothing is left to paint, and nothing is painted twice.
  EXPECT_FALSE(atlas.PaintPending(1));
  atlas.Find("carrot");
  atlas.Find("Sun");
  EXPECT_EQ(atlas.PaintedCount(), pending);
}

TEST_F(SpriteAtlasTest, AGenerousBudgetPaintsEverythingInOneCall) {
  SpriteAtlas& atlas = Open();
  const size_t pending = atlas.PendingCount();
  // A budget no start-up comes near: everything in one go.
  EXPECT_FALSE(atlas.PaintPending(60));
  EXPECT_EQ(atlas.PaintedCount(), pending);
}

TEST_F(SpriteAtlasTest, ASpriteAskedForBeforeItsTurnIsTheSameAsOnePaintedInTurn) {
  // An emoji, a recipe, layers of both, a fence with fixed links, and the first and the last
  // in the map's order.
  const std::vector<std::string> names = {"carrot",  "Sun", "need_water", "scarecrow",
                                          "fence10", "bee", "tomato"};
  SpriteAtlas& inTurn = Open();
  DrainOneAtATime(inTurn);
  SpriteAtlas& early = Open();
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const backend::SpriteRegion& asked = early.Find(name);
    const backend::SpriteRegion& painted = inTurn.Find(name);
    ASSERT_NE(asked.pixels, nullptr);
    ASSERT_NE(painted.pixels, nullptr);
    EXPECT_TRUE(*asked.pixels == *painted.pixels);
    EXPECT_EQ(asked.opaque, painted.opaque);
    EXPECT_NE(asked.texture, nullptr);
  }
  // Those asked for early are not painted again in their turn.
  DrainOneAtATime(early);
  EXPECT_EQ(early.PaintedCount(), inTurn.PaintedCount());
}

TEST(SpriteAtlasWindowTest, TheWindowPaintsTheRestBetweenFramesInBoundedTime) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Engine engine;
  backend::PlatformOptions options;
  options.audio = false;
  options.vsync = false;
  options.spriteMap = kSpriteMap;
  backend::SdlPlatform platform(engine, options);
  ASSERT_TRUE(platform.Open());
  SpriteAtlas& atlas = *platform.Atlas();
  const size_t pending = atlas.PendingCount();
  ASSERT_GT(pending, 0u);
  // Each frame paints one sprite at least, whatever the machine's speed.
  for (size_t frame = 0; frame < pending && atlas.PendingCount() > 0; ++frame)
    platform.Present();
  EXPECT_EQ(atlas.PendingCount(), 0u);
  EXPECT_GE(atlas.PaintedCount(), pending);
}

}  // namespace
