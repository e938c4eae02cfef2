/*
 * Tests panning and zooming of the camera rig with queued key and wheel events. The rig may move
 * only within bounds computed from the field and the current view, so each zoom changes how far it
 * can pan. ComputeBounds is checked on its own first, then the limits are checked in a running
 * scene.
 */
#include "game/interaction/camera_controller.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/render/camera.h"
#include "game/support/game_scene_fixture.h"

namespace {

using engine::InputEvent;

TEST(CameraBoundsTest, FieldShrinksByHalfTheViewOnEverySide) {
  const engine::Bounds level{{0, 0, 0}, {6, 6, 0}};
  const engine::Bounds bounds = game::CameraController::ComputeBounds(level, 2, 16.0f / 9);
  // Half the view is taken off each extent: 6 - 2 * 1.778 / 2 is about 4.22 across, and 6 - 2 / 2
  // = 5 upwards.
  EXPECT_NEAR(bounds.extents.x, 6 - 2 * 16.0f / 9 / 2, 1e-5);
  EXPECT_NEAR(bounds.extents.y, 5, 1e-5);
  // A view wider than the field keeps the rig on the centre line.
  const engine::Bounds narrow = game::CameraController::ComputeBounds({{}, {1, 1, 0}}, 4, 2);
  // Without the floor at zero the extents would be 1 - 4 = -3 and 1 - 2 = -1, and the limits would
  // cross over.
  EXPECT_EQ(narrow.extents.x, 0);
  EXPECT_EQ(narrow.extents.y, 0);
}

class CameraControllerTest : public testing_support::GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    Frames(2);
  }
  game::CameraController& Camera() { return Component<game::CameraController>("CameraRig"); }
  engine::Vec3 Rig() { return engine.scene().Find("CameraRig")->Position(); }
  // Only queues the event. The key changes state when the next frame runs, and then stays down
  // until a release is queued.
  void Hold(const std::string& key, bool down) {
    engine.input().Queue(InputEvent::Button(kKeyboard, key, down));
  }
  // Sends one event per frame. Negative notches zoom out and positive ones zoom in.
  void Wheel(float notches, int frames) {
    for (int i = 0; i < frames; ++i) {
      engine.input().Queue(InputEvent::Wheel(kMouse, {0, notches}));
      Frames(1);
    }
  }
};

TEST_F(CameraControllerTest, DiagonalPansAsFastAsStraightAndShiftDoubles) {
  Hold("D", true);
  Frames(30);
  Hold("D", false);
  Frames(1);
  const float straight = Rig().x;
  EXPECT_GT(straight, 0.5f);
  // Back to the origin, so that the position after each run can be read as the distance covered.
  engine.scene().Find("CameraRig")->SetPosition({0, 0, 0});
  Hold("D", true);
  Hold("W", true);
  Frames(30);
  Hold("D", false);
  Hold("W", false);
  Frames(1);
  // The two directions together must not add up: without normalising, the diagonal would be about
  // 1.41 times as long.
  EXPECT_NEAR(Rig().XY().Length(), straight, 0.05f);
  engine.scene().Find("CameraRig")->SetPosition({0, 0, 0});
  Hold("LeftShift", true);
  Hold("D", true);
  Frames(30);
  Hold("D", false);
  Hold("LeftShift", false);
  Frames(1);
  EXPECT_NEAR(Rig().x, 2 * straight, 0.05f);
}

TEST_F(CameraControllerTest, PanningSlidesAlongAnEdgeAndStaysInside) {
  Hold("D", true);
  Hold("W", true);
  // Long enough to reach both edges. Whichever is met first, the other axis has to keep moving
  // until the rig sits in the corner.
  Frames(60 * 20);
  const engine::Bounds& bounds = Camera().bounds;
  EXPECT_NEAR(Rig().x, bounds.Max().x, 0.05f);
  EXPECT_NEAR(Rig().y, bounds.Max().y, 0.05f);
}

TEST_F(CameraControllerTest, ZoomStaysWithinItsLimitsAndPushesTheRigBackInside) {
  Hold("D", true);
  Frames(60 * 20);  // at the right edge, zoomed in
  Hold("D", false);
  Wheel(-1, 120);  // zoom all the way out
  EXPECT_FLOAT_EQ(Camera().Size(), Camera().maxZoomDistance);
  // The bounds are read after zooming out, when the larger view has narrowed them. A rig left
  // where it stood would now lie outside.
  EXPECT_LE(Rig().x, Camera().bounds.Max().x + 1e-4f);
  Wheel(1, 120);
  EXPECT_FLOAT_EQ(Camera().Size(), Camera().minZoomDistance);
}

}  // namespace
