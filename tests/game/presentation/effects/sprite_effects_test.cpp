/*
 * Steps small scenes at 60 frames a second and watches how idle effects move or swap sprites. Each
 * test builds its objects inside a batch that closes before the first step, so the fields set
 * after AddComponent are in place when the effects first run. The exact timing and angles vary, so
 * the tests check ranges and not fixed values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/presentation/effects/face_effect.h"
#include "game/presentation/effects/sprite_wobble_effect.h"

namespace game {
namespace {

// A camera over the origin seeing about 10 x 6 units.
class SpriteEffectsTest : public ::testing::Test {
 protected:
  SpriteEffectsTest() { engine.scene().CreateObject("Main Camera").AddComponent<engine::Camera>(); }
  engine::GameObject& Sprite(const std::string& name, engine::Vec3 at) {
    engine::GameObject& object = engine.scene().CreateObject(name);
    object.SetPosition(at);
    object.AddComponent<engine::SpriteRenderer>("sunflower");
    return object;
  }
  void Seconds(float seconds) {
    // Adding a half rounds to the nearest frame, so a product that lands just under a whole number
    // does not lose one.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
      engine.Step(1.0f / 60);
  }
  engine::Engine engine;
};

TEST_F(SpriteEffectsTest, ASpriteWobblesOnlyWhileSeen) {
  SpriteWobbleEffect* seen = nullptr;
  SpriteWobbleEffect* hidden = nullptr;
  {
    engine::Scene::BuildBatch batch(engine.scene());
    seen = &Sprite("Seen", {1, 1, 0}).AddComponent<SpriteWobbleEffect>();
    seen->wobble = true;
    // Far outside the 10 x 6 view, so this sprite must keep its exact position even with wobble
    // on.
    hidden = &Sprite("Hidden", {60, 40, 0}).AddComponent<SpriteWobbleEffect>();
    hidden->wobble = true;
  }
  Seconds(1);
  EXPECT_EQ(hidden->gameObject().LocalPosition(), (engine::Vec3{60, 40, 0}));
  const engine::Vec3 p = seen->gameObject().LocalPosition();
  EXPECT_NE(p, (engine::Vec3{1, 1, 0}));
  EXPECT_LE(std::fabs(p.x - 1), 1.0f);
  EXPECT_LE(std::fabs(p.y - 1), 1.0f);
}

TEST_F(SpriteEffectsTest, ObjectsRockWithinTheirAngle) {
  ObjectWobbleRotation* rock = nullptr;
  {
    engine::Scene::BuildBatch batch(engine.scene());
    engine::GameObject& sign = Sprite("Sign", {0, 0, 0});
    rock = &sign.AddComponent<ObjectWobbleRotation>();
    rock->spriteRenderer = sign.GetComponent<engine::SpriteRenderer>();
  }
  float widest = 0;
  for (int i = 0; i < 240; ++i) {
    engine.Step(1.0f / 60);
    const float a = rock->gameObject().LocalRotation().degrees;
    EXPECT_LE(std::fabs(a), 10.0f);
    widest = std::max(widest, std::fabs(a));
  }
  // The upper limit alone would pass for a sign that never moves, so the widest angle over the
  // four seconds must also exceed 2 degrees.
  EXPECT_GT(widest, 2.0f);
}

TEST_F(SpriteEffectsTest, ACreatureBlinksForHalfASecondEveryFewSeconds) {
  FaceEffect* face = nullptr;
  {
    engine::Scene::BuildBatch batch(engine.scene());
    engine::GameObject& pet = engine.scene().CreateObject("Pet");
    pet.CreateChild("Eyes").AddComponent<engine::SpriteRenderer>("eyes_open");
    pet.CreateChild("Mouth").AddComponent<engine::SpriteRenderer>("smile");
    face = &pet.AddComponent<FaceEffect>();
    face->blinkEyes = "eyes_shut";
    face->otherMouth = "grin";
  }
  engine.Step(1.0f / 60);
  const float firstBlink = face->eyesTime;
  EXPECT_GE(firstBlink, 3);
  EXPECT_LE(firstBlink, 5);
  int blinkFrames = 0;
  int blinks = 0;
  bool wasShut = false;
  for (int i = 0; i < 60 * 12; ++i) {
    engine.Step(1.0f / 60);
    const bool shut = face->eyes->Sprite() == "eyes_shut";
    blinkFrames += shut;
    // Counts a blink on the frame the eyes go shut, not on each frame they stay shut.
    blinks += shut && !wasShut;
    wasShut = shut;
  }
  // Twelve seconds with 3 to 5 seconds between blinks leave room for two to four of them.
  EXPECT_GE(blinks, 2);
  EXPECT_LE(blinks, 4);
  EXPECT_NEAR(static_cast<float>(blinkFrames) / blinks, 30, 2);
  // The mouth may be in either state at the end, so the test asks just that sprite and flag agree.
  EXPECT_EQ(face->mouth->Sprite() == "grin", face->mouthChanged);
}

TEST_F(SpriteEffectsTest, AFaceWithoutEyesSwitchesItselfOff) {
  FaceEffect* face = nullptr;
  {
    engine::Scene::BuildBatch batch(engine.scene());
    face = &engine.scene().CreateObject("Stone").AddComponent<FaceEffect>();
  }
  engine.Step(1.0f / 60);
  EXPECT_FALSE(face->Enabled());
}

}  // namespace
}  // namespace game
