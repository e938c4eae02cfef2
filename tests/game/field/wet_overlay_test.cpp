/*
 * Checks the wet layer drawn over the ground, whose pixels gain colour when watered and lose alpha
 * as they dry. ChangePixels paints a disc in the current wetColor; the watering can and the
 * sprinkler paint through the running game. Low performance mode freezes the layer, and a season
 * change swaps the colour for new paint only.
 */
#include "game/field/wet_overlay.h"

#include <gtest/gtest.h>

#include "engine/render/runtime_texture.h"
#include "game/core/money_component.h"
#include "game/core/performance_controller.h"
#include "game/interaction/cursor_controller.h"
#include "game/interaction/my_cursor.h"
#include "game/items/objects_controller.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

using engine::Color;

class WetOverlayTest : public testing_support::GameSceneFixture {
 protected:
  // LowPerformance points this global at a component of the test's own scene. Left set, it would
  // carry over into the next test.
  void TearDown() override { game::PerformanceController::instance = nullptr; }
  game::WetOverlay& Overlay() { return Component<game::WetOverlay>("WetOverlay"); }
  // Counts pixels with any alpha at all, whatever their colour, so nearly dry ones still count.
  int Painted() {
    int count = 0;
    for (const Color& c : Overlay().colors)
      count += c.a > 0;
    return count;
  }
  Color At(engine::Vec3 world) {
    const engine::Vec2Int pixel = Overlay().ToPixel(world.XY());
    return Overlay().Pixel(pixel.x, pixel.y);
  }
  void LowPerformance() {
    auto& watcher =
        engine.scene().CreateObject("Watcher").AddComponent<game::PerformanceController>();
    game::PerformanceController::instance = &watcher;
    watcher.lowPerformance = true;
  }
};

TEST_F(WetOverlayTest, ABrushAtTheEdgePaintsOnlyInsideThePicture) {
  Overlay().ChangePixels(2, 2, 10, Overlay().wetColor);
  // Of the disc of radius 5 around (2, 2), the pixels at x, y >= 0 (and the half-open rows).
  int expected = 0;
  // Repeats the brush's rule by hand: the offsets run from -5 up to but not including 5. Rows 0 to
  // 5 keep 7 pixels each and row 6 keeps 6, so 48 are expected.
  for (int y = -3; y < 7; ++y) {
    for (int a = -5; a < 5; ++a)
      expected += (2 + a) >= 0 && y >= 0 && (y - 2) * (y - 2) + a * a <= 25;
  }
  EXPECT_EQ(Painted(), expected);
  EXPECT_EQ(Overlay().Pixel(0, 0).a, 1.0f);
  // The texture the renderer shows has the same pixels.
  EXPECT_EQ(Overlay().texture->GetPixel(0, 0).a, 1.0f);
}

TEST_F(WetOverlayTest, TheCanWetsTheGroundUnderThePointerWithoutAPressAndItDriesBack) {
  auto& cursors = Controller<game::CursorController>();
  cursors.ShowCursor("WateringCan");
  const engine::Vec3 ground = CellCentre(11, 11);
  MoveTo(ground);
  Frames(12);
  EXPECT_GT(At(ground).a, 0.5f);
  EXPECT_FALSE(Overlay().fullyDried);
  // Putting the can away stops the watering; with it still resting on this spot the ground would
  // never dry.
  cursors.ShowCursor("Sun");
  Seconds(12);
  EXPECT_EQ(At(ground).a, 0.0f);
  EXPECT_TRUE(Overlay().fullyDried);
}

TEST_F(WetOverlayTest, ASprinklerSpraysTheGroundAroundIt) {
  // Extra coins, so that a lack of money cannot be what keeps the sprinkler from being placed.
  Component<game::MoneyComponent>("GameComponents").AddMoney(int32_t{100});
  auto& objects = Controller<game::ObjectsController>();
  objects.SetNextObject("sprinkler");
  ASSERT_NE(objects.SpawnPrefab(CellCentre(11, 11)), nullptr);
  Seconds(1);
  EXPECT_GT(Painted(), 100);
  EXPECT_GT(At(CellCentre(11, 11)).a, 0.0f);
}

TEST_F(WetOverlayTest, InLowPerformanceModeNothingIsPaintedAndNothingDries) {
  Overlay().ChangePixels(100, 100, 10, Overlay().wetColor);
  const int painted = Painted();
  // Switched on only after painting, so there is a wet patch whose drying can be seen to stop.
  LowPerformance();
  Overlay().WateringCan(CellCentre(11, 11).XY());
  Overlay().Sprinkler(CellCentre(12, 12).XY(), 30, 2);
  // The same 12 seconds dry the ground completely in normal mode, yet here the alpha must stay at
  // 1.
  Seconds(12);
  EXPECT_EQ(Painted(), painted);
  EXPECT_EQ(Overlay().Pixel(100, 100).a, 1.0f);
}

TEST_F(WetOverlayTest, WinterPaintsSnowWhileOldPaintKeepsItsColour) {
  Overlay().ChangePixels(100, 100, 4, Overlay().wetColor);
  const Color rain = Overlay().rainColor;
  Overlay().OnSeasonChange(game::Season::Winter);
  // Far from the first patch, so the two small brushes cannot overlap and each pixel shows one
  // colour.
  Overlay().ChangePixels(300, 300, 4, Overlay().wetColor);
  EXPECT_EQ(Overlay().Pixel(300, 300), Overlay().snowColor);
  Seconds(2);
  const Color old = Overlay().Pixel(100, 100);
  // Drying lowers only the alpha, so both colours are compared with alpha set to 1. Old paint must
  // not turn to snow.
  EXPECT_EQ(old.WithAlpha(1), rain.WithAlpha(1));
  EXPECT_LT(old.a, 1.0f);
  Overlay().OnSeasonChange(game::Season::Spring);
  EXPECT_EQ(Overlay().wetColor, rain);
}

}  // namespace
