/*
 * Tests three small visual components: drawing order from height, shaking an object, and tilting a
 * billboard. The order and tilt rules are checked through static functions with plain numbers.
 * Sorting and shaking are also run on objects in an engine, where moves must update the order at
 * once and every shake must end with the object back at its start.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "game/presentation/effects/billboard.h"
#include "game/presentation/effects/shake_component.h"
#include "game/presentation/effects/sorting_component.h"

namespace {

using game::SortingComponent;

TEST(SortingComponentTest, OrderFollowsHeightInHundredthsOfAUnit) {
  // 1.004 gives 100.4 and 1.006 gives 100.6 hundredths; both become -100 because the fraction is
  // dropped, not rounded.
  EXPECT_EQ(SortingComponent::OrderForHeight(1.004f), -100);
  EXPECT_EQ(SortingComponent::OrderForHeight(1.006f), -100);
  // The lower thing gets the higher order, so it is drawn in front.
  EXPECT_GT(SortingComponent::OrderForHeight(1.00f), SortingComponent::OrderForHeight(1.02f));
  EXPECT_EQ(SortingComponent::OrderForHeight(-0.5f), 50);
}

TEST(SortingComponentTest, OffsetAndMovesReachTheSortingGroup) {
  engine::Engine engine;
  auto& object = engine.scene().CreateObject("Carrot");
  object.SetPosition({0, 2, 0});
  auto& sorting = object.AddComponent<SortingComponent>();
  EXPECT_EQ(sorting.sortingGroup->sortingOrder, -200);
  // The offset is added to the height's order, -200 + 5 = -195, and is kept when the object moves:
  // 100 + 5 = 105 at height -1.
  sorting.SetSortingOrder(5);
  EXPECT_EQ(sorting.sortingGroup->sortingOrder, -195);
  object.SetPosition({0, -1, 0});  // reused from the pool somewhere else
  EXPECT_EQ(sorting.sortingGroup->sortingOrder, 105);
}

class ShakeTest : public ::testing::Test {
 protected:
  // Runs after the members below are made, so the component already exists when the object moves;
  // a shake must start from the position held at that moment.
  ShakeTest() { object.SetPosition({3, 4, 0}); }
  void Frames(int n) { engine.RunFrames(n, 1.0f / 60); }

  engine::Engine engine;
  engine::GameObject& object = engine.scene().CreateObject("Camera");
  game::ShakeComponent& shake = object.AddComponent<game::ShakeComponent>();
};

TEST_F(ShakeTest, AShakeJittersAroundTheStartAndRestoresIt) {
  shake.StartShake();
  // Gathered over several frames, as any single offset could be tiny.
  bool moved = false;
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    const engine::Vec3 offset = object.Position() - engine::Vec3{3, 4, 0};
    EXPECT_LE(offset.Length(), shake.distance + 1e-5f);
    moved = moved || offset.Length() > 0;
  }
  EXPECT_TRUE(moved);
  Frames(30);  // 0.2 s is long over
  EXPECT_FALSE(shake.Shaking());
  EXPECT_EQ(object.Position(), (engine::Vec3{3, 4, 0}));
  EXPECT_EQ(object.LocalScale(), (engine::Vec2{1, 1}));
}

// A time scale of 0 stops game time, so the shake has to end by noticing the pause, not by waiting
// for time to pass.
TEST_F(ShakeTest, PausingEndsTheShakeWithTheObjectBackAtItsStart) {
  shake.StartContinuesShake();
  Frames(3);
  engine.time().timeScale = 0;
  Frames(2);
  EXPECT_FALSE(shake.Shaking());
  EXPECT_EQ(object.Position(), (engine::Vec3{3, 4, 0}));
}

TEST_F(ShakeTest, NudgesAddUpToTheMaximumAndDecayOnOneContinuousShake) {
  shake.multiplier = 0;
  shake.maxMultiplier = 0.3f;
  shake.multiplierReduce = 0.5f;
  // Four nudges of 0.1 would make 0.4 but stop at 0.3. The first starts the shake and the others
  // only strengthen it.
  shake.AddMultiplier(0.1f);
  EXPECT_EQ(shake.RunningRoutines(), 1u);
  shake.AddMultiplier(0.1f);
  shake.AddMultiplier(0.1f);
  shake.AddMultiplier(0.1f);
  EXPECT_FLOAT_EQ(shake.multiplier, 0.3f);
  EXPECT_EQ(shake.RunningRoutines(), 1u);  // no second continuous shake
  Frames(60);                              // 0.3 decays in 0.6 s
  EXPECT_FLOAT_EQ(shake.multiplier, 0);
  EXPECT_FALSE(shake.Shaking());
  EXPECT_EQ(object.Position(), (engine::Vec3{3, 4, 0}));
}

TEST(BillboardTest, LeansBackTheLowerItStandsInTheView) {
  struct Case {
    float ownY;
    float tilt;
  };
  // Camera at y 1 with half-height 2: the view spans -1 to 3.
  const Case cases[] = {{3, 0}, {1, -30}, {-1, -60}, {10, 0}, {-10, -60}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(game::Billboard::TiltFor(1, c.ownY, 2), c.tilt) << c.ownY;
  }
}

}  // namespace
