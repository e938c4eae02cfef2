/*
 * Runs a flash on a crow sprite frame by frame and reads the whiteness its renderer holds. SetUp
 * gives the crow a child bar tagged to stay out of the flash, then runs one frame so the component
 * is ready before a test starts it.
 */
#include "game/presentation/effects/flash_component.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"

namespace {

class FlashComponentTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.05f;

  void SetUp() override {
    engine::GameObject& thing = engine.scene().CreateObject("Thing");
    body = &thing.AddComponent<engine::SpriteRenderer>("crow");
    engine::GameObject& bar = thing.CreateChild("Bar");
    bar_ = &bar.AddComponent<engine::SpriteRenderer>("bar_fill");
    bar_->tag = game::kNoFlashTag;
    flash = &thing.AddComponent<game::FlashComponent>();
    engine.RunFrames(1, kFrame);
  }

  engine::Engine engine{1};
  engine::SpriteRenderer* body = nullptr;
  engine::SpriteRenderer* bar_ = nullptr;
  game::FlashComponent* flash = nullptr;
};

TEST_F(FlashComponentTest, FlashesWhiteAndEasesBackAlongItsCurveInAQuarterSecond) {
  flash->StartFlash();
  EXPECT_FLOAT_EQ(body->flash, 1);
  // The frame that starts the flash does not count toward it: one frame in after two.
  engine.RunFrames(2, kFrame);
  // The value blends from 1 towards the curve by the share of flashTime gone. With a time of 0.25
  // s, one frame of 0.05 s goes a fifth of the way, so a curve at 0.8 would give 0.96.
  const float curve = flash->flashCurve.Evaluate(kFrame);
  EXPECT_NEAR(body->flash, 1 + (curve - 1) * (kFrame / flash->flashTime), 1e-5f);
  EXPECT_GT(body->flash, curve) << "eased: whiter than the curve alone early on";
  EXPECT_EQ(bar_->flash, 0) << "a sprite tagged NoFlash keeps its colours";
  engine.RunFrames(4, kFrame);
  EXPECT_EQ(body->flash, 0);
  EXPECT_FALSE(flash->Flashing());
}

TEST_F(FlashComponentTest, ASecondFlashStartsOverAndAResetEndsItAtOnce) {
  flash->StartFlash();
  engine.RunFrames(3, kFrame);
  flash->StartFlash();
  engine.RunFrames(1, kFrame);
  EXPECT_GT(body->flash, 0.5f);
  flash->Reset();
  EXPECT_EQ(body->flash, 0);
  // Reset ends the flash but leaves the count of flashes started.
  EXPECT_EQ(flash->FlashCount(), 2);
}

}  // namespace
