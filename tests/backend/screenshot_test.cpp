/*
 * Renders small scenes through the headless run, reads the saved PNG back and checks colours at
 * known world positions. A test fills an engine with objects, adjusts the light, camera or
 * options, takes the shot, and then lets the camera turn world points into pixels to sample. Setup
 * has to come before the shot and sampling after it. The colour checks compare channels,
 * brightness or distance with a margin, so small differences in blending do not matter.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/windowed_run.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "engine/render/runtime_texture.h"
#include "engine/render/tile.h"
#include "game/presentation/hud/health_bar.h"
#include "game/scenes/health_bar_builder.h"
#include "showcase_scene.h"
#include "support/picture.h"

namespace {

using namespace engine;
using testing_scene::ShowcaseScene;
using testing_support::Picture;
using testing_support::Rgb;

// Each shot needs a name of its own, since two with the same name share one file. Creating the
// folder does nothing when it already exists.
std::string ShotPath(const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(SUNPATCH_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(folder);
  return (folder / (name + ".png")).string();
}

class ScreenshotTest : public ::testing::Test {
 protected:
  ScreenshotTest() {
    // SDL reads these variables when its video and audio start, so they must be set before a shot.
    // The dummy drivers need no display or sound device, and the final 1 replaces a value already
    // in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    options.dataFolder = std::string(SUNPATCH_SOURCE_DIR) + "/data";
    options.frames = 3;
  }

  // Leaves the path in options.screenshot, where the test then opens the picture, so load it
  // before the path changes again. The tests take 0 as success.
  int Shoot(const std::string& name) {
    options.screenshot = ShotPath(name);
    return app::RunHeadlessShot(engine, options);
  }

  Engine engine;
  app::WindowOptions options;
};

TEST_F(ScreenshotTest, TheFieldShowsGrassSoilPlantsAndTheTool) {
  ShowcaseScene scene(engine);
  ASSERT_EQ(Shoot("field_day"), 0);
  Picture shot(options.screenshot);
  ASSERT_TRUE(shot.Loaded());
  EXPECT_EQ(shot.Width(), 1280);
  EXPECT_EQ(shot.Height(), 720);
  const Camera& camera = *scene.camera;

  // A spot in soil tile (-2, -2) without a plant, also used below as the bare soil that each plant
  // must differ from.
  const Rgb soil = shot.At(camera.WorldToScreen({-1.25f, -1.25f}), 3);
  EXPECT_GT(soil.r, soil.g);
  EXPECT_GT(soil.g, soil.b);
  const Rgb grass = shot.At(camera.WorldToScreen({-3.5f, 2.5f}), 3);
  EXPECT_GT(grass.g, grass.r);
  EXPECT_GT(grass.g, grass.b);
  for (const SpriteRenderer* plant : scene.plants) {
    const Vec3 at = plant->gameObject().Position();
    // The picture's middle: the pivot sits 30 % up the sprite.
    const Rgb seen = shot.At(camera.WorldToScreen({at.x, at.y + 0.48f * 0.2f}), 3);
    EXPECT_GT(seen.Distance(soil), 0.25f) << plant->Sprite() << " is not drawn over the soil";
  }
  const Rgb carrot = shot.At(camera.WorldToScreen({-0.75f, 0.75f + 0.1f}), 2);
  EXPECT_GT(carrot.r, carrot.b + 0.3f);  // orange
  // The watering can: its pivot is on the pointer, its body above and to the right.
  const Vec3 can = camera.WorldToScreen({0.45f + 0.55f * 0.2f, -0.05f + 0.55f * 0.15f});
  // With the cursor at (0.45, -0.05), size 0.55 and pivot 0.2, the probe is (0.56, 0.0325), 40 %
  // across the sprite and 35 % up. The soil behind it has more red than blue, so a missing can
  // fails.
  const Rgb tool = shot.At(can, 2);
  EXPECT_GT(tool.b, tool.r + 0.15f) << "the blue can is not under the pointer";
}

// Compares two shots of the same layout, one under a night light and one under the scene's default
// sun. The second engine keeps the changed light out of the reference.
TEST_F(ScreenshotTest, NightLightDarkensTheWorldButNotTheLabels) {
  ShowcaseScene scene(engine);
  scene.sun->color = {0.32f, 0.38f, 0.62f, 1};
  ASSERT_EQ(Shoot("field_night"), 0);
  Picture night(options.screenshot);
  ASSERT_TRUE(night.Loaded());

  Engine dayEngine;
  ShowcaseScene day(dayEngine);
  // Shoot works on the fixture's own engine, so the path is set by hand here. The night picture is
  // already loaded at this point.
  options.screenshot = ShotPath("field_day_reference");
  ASSERT_EQ(app::RunHeadlessShot(dayEngine, options), 0);
  Picture lit(options.screenshot);

  const Vec3 soil = scene.camera->WorldToScreen({-1.25f, -1.25f});
  const Rgb daySoil = lit.At(soil, 3);
  const Rgb nightSoil = night.At(soil, 3);
  EXPECT_LT(nightSoil.Brightness(), daySoil.Brightness() * 0.6f);
  // Blue over red is 0.62 / 0.32, about 1.9, in the night light and 0.94 in the day sun, so this
  // ratio tells a tint from plain darkening.
  EXPECT_GT(nightSoil.b / nightSoil.r, daySoil.b / daySoil.r);  // bluer
  // The label's letters keep their colour: find its brightest pixel near its centre.
  const Vec3 label = scene.camera->WorldToScreen({-0.25f, 1.35f});
  float brightestNight = 0, brightestDay = 0;
  // Letters cover only some of the 21 by 13 samples, so the maximum is kept; an average would mix
  // in the ground, which does darken at night.
  for (int dx = -20; dx <= 20; dx += 2) {
    for (int dy = -12; dy <= 12; dy += 2) {
      brightestNight =
          std::max(brightestNight, night.At({label.x + dx, label.y + dy}, 0).Brightness());
      brightestDay = std::max(brightestDay, lit.At({label.x + dx, label.y + dy}, 0).Brightness());
    }
  }
  EXPECT_NEAR(brightestNight, brightestDay, 0.05f);
}

TEST_F(ScreenshotTest, WithoutTheEmojiFontThingsAreShapesAndTheLogSaysSoOnce) {
  ShowcaseScene scene(engine);
  // The run receives the options in Shoot, so this comes first. The scene has many sprites, yet
  // the log may mention the font in one line only.
  options.emojiFont = "none";
  ASSERT_EQ(Shoot("field_no_emoji"), 0);
  Picture shot(options.screenshot);
  ASSERT_TRUE(shot.Loaded());
  const auto& lines = engine.log().Lines();
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(),
                    [](const std::string& l) { return l.find("emoji font") != std::string::npos; }),
      1);
  // The carrot is its plain shape: a disc of its own orange.
  const Rgb carrot = shot.At(scene.camera->WorldToScreen({-0.75f, 0.75f + 0.48f * 0.2f}), 2);
  // The expected colour is 240, 138, 42 of 255, about 0.94, 0.54 and 0.16. The tolerance is some
  // 30 steps of 255, as the scene's sun is not pure white.
  EXPECT_NEAR(carrot.r, 0xf0 / 255.0f, 0.12f);
  EXPECT_NEAR(carrot.g, 0x8a / 255.0f, 0.12f);
  EXPECT_NEAR(carrot.b, 0x2a / 255.0f, 0.12f);
}

TEST_F(ScreenshotTest, AnUnknownSpriteIsLoggedOnceAndStillDrawn) {
  ShowcaseScene scene(engine);
  GameObject& odd = engine.scene().CreateObject("Odd");
  odd.SetPosition({-1.25f, -1.25f, 0});
  odd.AddComponent<SpriteRenderer>("no_such_sprite", Vec2{0.5f, 0.5f}).SetSortingLayer("Objects");
  // A second object with the same missing name gives the count below its meaning: two renderers,
  // one log line.
  GameObject& twin = engine.scene().CreateObject("Twin");
  twin.SetPosition({1.75f, -1.75f, 0});
  twin.AddComponent<SpriteRenderer>("no_such_sprite", Vec2{0.5f, 0.5f});
  ASSERT_EQ(Shoot("field_unknown_sprite"), 0);
  Picture shot(options.screenshot);
  const auto& lines = engine.log().Lines();
  EXPECT_EQ(std::count_if(
                lines.begin(), lines.end(),
                [](const std::string& l) { return l.find("no_such_sprite") != std::string::npos; }),
            1);
  const Rgb soil = shot.At(scene.camera->WorldToScreen({-0.75f, -1.75f}), 3);
  EXPECT_GT(shot.At(scene.camera->WorldToScreen({-1.25f, -1.25f}), 3).Distance(soil), 0.2f);
}

TEST_F(ScreenshotTest, ARuntimeTextureShowsWhatWasPaintedIntoIt) {
  ShowcaseScene scene(engine);
  auto wet = std::make_shared<RuntimeTexture>(64, 64);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 64; ++x)
      wet->SetPixel(x, y, {0, 0, 0, 0.6f});  // the lower half is wet
  }
  GameObject& overlay = engine.scene().CreateObject("WetOverlay");
  overlay.SetPosition({0, 0, 0});
  auto& sprite = overlay.AddComponent<SpriteRenderer>();
  sprite.SetTexture(wet);
  // Covers the soil block from -2 to 2 at 16 texels a unit. World y = -1.25 falls in row (-1.25 +
  // 2) * 16 = 12, which is painted, and y = 1.25 in row 52, which is not. Black at alpha 0.6
  // leaves about 0.4 of the brightness, under the limit of 0.6.
  sprite.size = {4, 4};
  sprite.SetSortingLayer("GroundOverlay");
  ASSERT_EQ(Shoot("field_wet"), 0);
  Picture shot(options.screenshot);
  const Rgb dry = shot.At(scene.camera->WorldToScreen({-1.25f, 1.25f}), 3);
  const Rgb soaked = shot.At(scene.camera->WorldToScreen({-1.25f, -1.25f}), 3);
  EXPECT_LT(soaked.Brightness(), dry.Brightness() * 0.6f);
  EXPECT_FALSE(wet->Dirty());  // uploaded
}

// A texture spread over many screens (the wet ground on a big field) is drawn by the part that
// can be seen; each texel must still land where it belongs.
TEST_F(ScreenshotTest, ATextureManyScreensWideShowsEachTexelInItsPlace) {
  ShowcaseScene scene(engine);
  constexpr int kTexels = 64;
  constexpr float kWorld = 128;  // units across, some twenty screens
  auto checker = std::make_shared<RuntimeTexture>(kTexels, kTexels);
  for (int y = 0; y < kTexels; ++y) {
    for (int x = 0; x < kTexels; ++x)
      checker->SetPixel(x, y, (x + y) % 2 ? Color::White() : Color::Black());
  }
  GameObject& overlay = engine.scene().CreateObject("Checker");
  overlay.SetPosition({0, 0, 0});
  auto& sprite = overlay.AddComponent<SpriteRenderer>();
  sprite.SetTexture(checker);
  sprite.size = {kWorld, kWorld};
  sprite.SetSortingLayer("GroundOverlay");
  ASSERT_EQ(Shoot("checker_wide"), 0);
  Picture shot(options.screenshot);
  constexpr float kTexel = kWorld / kTexels;
  // Texel centres around the view, one each way from the middle texel.
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      const int tx = kTexels / 2 + dx;
      const int ty = kTexels / 2 + dy;
      // A texel is 128 / 64 = 2 units wide and texel 0 starts at -64, so texel 32 has its centre
      // at 32.5 * 2 - 64 = 1. The probes lie at -1, 1 and 3 on each axis.
      const Vec2 centre{(tx + 0.5f) * kTexel - kWorld / 2, (ty + 0.5f) * kTexel - kWorld / 2};
      const Rgb seen = shot.At(scene.camera->WorldToScreen(centre), 2);
      // The same parity as in the painting loop: (32, 32) is black, (33, 32) white. A slip of one
      // texel along one axis would flip all nine answers.
      const bool white = (tx + ty) % 2 != 0;
      EXPECT_EQ(seen.Brightness() > 0.5f, white) << "texel " << tx << ", " << ty;
    }
  }
}

TEST_F(ScreenshotTest, CloseUpEdgesAreCleanWhereGrassMeetsSoil) {
  ShowcaseScene scene(engine, {-1.6f, -1.2f});
  scene.camera->orthographicSize = 2;  // the closest zoom
  ASSERT_EQ(Shoot("field_close_up"), 0);
  Picture shot(options.screenshot);
  const Camera& camera = *scene.camera;
  // The soil's west edge is x = -2: soil just inside, grass a lip's width outside.
  const Rgb inside = shot.At(camera.WorldToScreen({-1.9f, -1.5f}), 1);
  const Rgb outside = shot.At(camera.WorldToScreen({-2.2f, -1.5f}), 1);
  EXPECT_GT(inside.r, inside.g);
  EXPECT_GT(outside.g, outside.r);
  // Along the edge the boundary stays put: no seam or step between two tiles.
  const Rgb atSeam = shot.At(camera.WorldToScreen({-2.2f, -1.0f}), 1);
  // Tile rows -2 and -1 meet at y = -1, while the outside sample was taken in the middle of a
  // tile. Both have the same x, so a lip that changed width at the joint would show as a different
  // colour.
  EXPECT_LT(atSeam.Distance(outside), 0.15f);
}

TEST_F(ScreenshotTest, TheFenceRunsAroundTheField) {
  ShowcaseScene scene(engine, {-4.8f, -4.8f});
  scene.camera->orthographicSize = 2.5f;
  ASSERT_EQ(Shoot("field_fence_corner"), 0);
  Picture shot(options.screenshot);
  const Camera& camera = *scene.camera;
  // The ring of fence tiles lies one tile outside the 12-tile field; its posts stand at the
  // tile centres, so the corner post is at (-6.5, -6.5) and the west side runs along x = -6.5.
  const Rgb grass = shot.At(camera.WorldToScreen({-5.5f, -5.0f}), 2);
  // The corner, a post on the west side and one on the south side. Wood must also stand apart from
  // the grass inside the ring, not just lead in red.
  for (Vec3 post : {Vec3{-6.5f, -6.5f}, Vec3{-6.5f, -4.5f}, Vec3{-3.5f, -6.5f}}) {
    const Rgb wood = shot.At(camera.WorldToScreen(post), 2);
    EXPECT_GT(wood.r, wood.g) << post.x << "," << post.y;
    EXPECT_GT(wood.Distance(grass), 0.2f);
  }
  // Half-way between the posts at y = -5.5 and y = -4.5, so this sees the rail.
  const Rgb rail = shot.At(camera.WorldToScreen({-6.5f, -5.0f}), 1);
  EXPECT_GT(rail.r, rail.g);
}

TEST_F(ScreenshotTest, InterfaceLayersDrawOverTheWorldUnlit) {
  ShowcaseScene scene(engine);
  scene.sun->color = {0.3f, 0.35f, 0.6f, 1};  // night: the interface must not darken
  const int panel = engine.graphics().SpriteId("panel");
  const int bar = engine.graphics().SpriteId("bar_fill");
  // Positions here are screen pixels. Each item is finished before the next is added, so nothing
  // relies on a returned reference staying valid while the list grows.
  auto overlay = engine.graphics().onOverlay.Subscribe([&](DrawList& out) {
    DrawItem& box = out.AddScreenSprite(panel, 20, 20, 320, 90, Color::White());
    box.slice = 0.3f;
    box.slicePixels = 24;
    out.AddScreenSprite(bar, 40, 70, 200, 20, {0.45f, 0.8f, 0.35f, 1}).slice = 0.45f;
    out.items.back().slicePixels = 10;
    DrawItem& day = out.AddScreenText("Day 3", 40, 30, 28, {0.35f, 0.24f, 0.14f, 1});
    day.outline = 0;
  });
  ASSERT_EQ(Shoot("interface_over_night"), 0);
  Picture shot(options.screenshot);
  const Rgb inside = shot.At({300, 45}, 2);
  EXPECT_GT(inside.Brightness(), 0.85f);  // the panel's cream, not the night's blue
  const Rgb corner = shot.At({20.5f, 20.5f}, 0);
  EXPECT_LT(corner.Brightness(), 0.6f);  // rounded: the dark field shows at the very corner
  // The middle of the bar, whose green is 0.35 above its red. Multiplied by the night light the
  // gap would be about 0.28 - 0.135 = 0.145, too small to pass.
  const Rgb fill = shot.At({140, 80}, 2);
  EXPECT_GT(fill.g, fill.r + 0.2f);
  // Somewhere in the text's box the dark letters are drawn.
  float darkest = 1;
  // Letters fill only part of the box, so the darkest sample counts. The ink's strongest channel
  // is 0.35, below the limit of 0.4.
  for (int x = 40; x < 120; x += 2) {
    for (int y = 30; y < 58; y += 2)
      darkest = std::min(darkest,
                         shot.At({static_cast<float>(x), static_cast<float>(y)}, 0).Brightness());
  }
  EXPECT_LT(darkest, 0.4f);
}

// The names come from the art map itself, so a sprite added there is checked without a change
// here. If the file cannot be read, parse throws and the test fails.
TEST_F(ScreenshotTest, EverySpriteOfTheArtMapPaintsSomethingVisible) {
  std::ifstream file(options.dataFolder + "/art/sprites.json");
  const auto map = nlohmann::json::parse(file);
  GameObject& rig = engine.scene().CreateObject("Main Camera");
  auto& camera = rig.AddComponent<Camera>();
  camera.orthographicSize = 4.2f;
  camera.backgroundColor = {0.36f, 0.42f, 0.5f, 1};
  std::vector<std::pair<std::string, Vec3>> placed;
  int index = 0;
  for (const auto& [name, recipe] : map["sprites"].items()) {
    // Rows of 14: index 15 is column 1 of row 1, at (-5.95, 2.55). The step of 1.05 leaves a gap
    // of 0.15 between sprites 0.9 wide.
    const Vec3 at{-7.0f + 1.05f * static_cast<float>(index % 14),
                  3.6f - 1.05f * static_cast<float>(index / 14), 0};
    GameObject& object = engine.scene().CreateObject(name);
    object.SetPosition(at);
    auto& sprite = object.AddComponent<SpriteRenderer>(name, Vec2{0.9f, 0.9f});
    // Neighbour-aware art shows its look with neighbours on every side but one.
    sprite.variant = 0xFF & ~kNorth;
    placed.emplace_back(name, at);
    ++index;
  }
  ASSERT_EQ(Shoot("art_gallery"), 0);
  Picture shot(options.screenshot);
  const Rgb background{0.36f, 0.42f, 0.5f};
  for (const auto& [name, at] : placed) {
    float strongest = 0;
    // A thin or hollow sprite may leave its centre empty, so a grid of points is searched and the
    // one farthest from the background counts. It stays within 0.35 of the centre, inside the half
    // width of 0.45.
    for (float dx = -0.35f; dx <= 0.35f; dx += 0.07f) {
      for (float dy = -0.35f; dy <= 0.35f; dy += 0.07f) {
        strongest =
            std::max(strongest,
                     shot.At(camera.WorldToScreen({at.x + dx, at.y + dy}), 0).Distance(background));
      }
    }
    EXPECT_GT(strongest, 0.25f) << name << " draws nothing visible";
  }
  // A fallback shape would pass the pixel check, so the log is searched for one as well.
  for (const std::string& line : engine.log().Lines()) {
    EXPECT_EQ(line.find("plain shape"), std::string::npos) << line;
  }
}

TEST_F(ScreenshotTest, AFarmDayWithCreaturesObjectsAndNeeds) {
  ShowcaseScene scene(engine, {0.6f, 0.4f});
  scene.camera->orthographicSize = 3.2f;
  auto place = [&](const char* sprite, Vec2 at, float size, const char* layer,
                   int order = 0) -> SpriteRenderer& {
    GameObject& object = engine.scene().CreateObject(sprite);
    object.SetPosition({at.x, at.y, 0});
    auto& renderer = object.AddComponent<SpriteRenderer>(sprite, Vec2{size, size});
    renderer.SetSortingLayer(layer);
    renderer.sortingOrder = order;
    return renderer;
  };
  // Both need sprites hang 0.45 above a plant: the carrot at y = 0.75 and the tomato at y = -0.25.
  place("need_water", {-0.75f, 1.2f}, 0.32f, "Foreground");
  place("need_sun", {-0.75f, -0.25f + 0.45f}, 0.32f, "Foreground");
  place("shadow", {-0.2f, 0.72f}, 0.5f, "GroundOverlay");
  SpriteRenderer& crow = place("crow", {-0.2f, 0.95f}, 0.62f, "Air");
  // Hit once: the bar over it, and the trailing bar showing what the hit took.
  game::HealthBarBuilder::Build(crow.gameObject(), {0, 0.42f, 0}).SetBar(0.6f, false);
  place("bee", {1.0f, -0.45f}, 0.28f, "Air");
  place("butterfly", {-1.3f, 1.6f}, 0.3f, "Air");
  place("cat", {2.7f, -0.6f}, 0.55f, "Objects");
  place("farmer", {-2.8f, 0.3f}, 0.7f, "Objects");
  place("scarecrow", {1.25f, 1.3f}, 0.8f, "Objects");
  place("sprinkler", {-1.25f, -1.25f}, 0.5f, "Objects");
  place("lantern", {1.25f, -1.25f}, 0.45f, "Objects");
  place("beehive", {3.3f, 1.4f}, 0.6f, "Objects");
  place("sign", {-0.25f, -1.25f}, 0.45f, "Objects");
  for (int i = 0; i < 3; ++i) {
    auto& fence = place("fence", {-1.75f + 0.5f * static_cast<float>(i), -1.75f}, 0.5f, "Objects");
    // The ends link on one side only: i = 0 to the east, i = 1 both ways, i = 2 to the west.
    fence.variant = (i > 0 ? kWest : 0) | (i < 2 ? kEast : 0);
  }
  place("coin", {2.2f, 0.5f}, 0.3f, "Objects");
  place("poop", {0.3f, -1.7f}, 0.28f, "Objects");
  GameObject& tileMarker = engine.scene().CreateObject("TileCursor");
  tileMarker.SetPosition({2.5f, -1.5f, 0});
  tileMarker.AddComponent<SpriteRenderer>("tile_marker", Vec2{1, 1})
      .SetSortingLayer("GroundOverlay");
  ASSERT_EQ(Shoot("farm_day"), 0);
  Picture shot(options.screenshot);
  // The crow flies in front of the carrot it is after.
  const Rgb over = shot.At(scene.camera->WorldToScreen({-0.2f, 0.95f}), 1);
  EXPECT_LT(over.Brightness(), 0.45f) << "the carrot is drawn over the crow";
  (void)crow;
}

TEST_F(ScreenshotTest, AScriptDrivesTheFramesAndTheShotIsTakenWhereItEnds) {
  ShowcaseScene scene(engine);
  long ran = 0;
  options.frames = 0;
  // With frames at 0, the run ends when this returns false. It refers to locals of this test, so
  // the options must not be used for a run after they are gone.
  options.beforeFrame = [&](Engine& e, long frame) {
    if (frame == 2) {
      // A script moves the tool by hand, through the same road as real input would take.
      scene.cursor->gameObject().SetPosition({-3.0f, 2.5f, 0});
      e.input().Queue(InputEvent::Added(7, "Mouse"));
    }
    // Stored before the return, so the last call, which answers false, still leaves 5 in ran.
    ran = frame;
    return frame < 5;
  };
  ASSERT_EQ(Shoot("field_scripted"), 0);
  EXPECT_EQ(ran, 5);
  EXPECT_EQ(engine.time().frameCount, 5);
  EXPECT_NE(engine.input().Device(7), nullptr);
  Picture shot(options.screenshot);
  // The can now sits over the grass where the script put it.
  const Rgb tool =
      shot.At(scene.camera->WorldToScreen({-3.0f + 0.55f * 0.2f, 2.5f + 0.55f * 0.15f}), 2);
  EXPECT_GT(tool.b, tool.r + 0.1f);
}

}  // namespace
