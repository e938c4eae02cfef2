/*
 * Checks how a curve through timed keys behaves between, at and beyond them. Most tests give keys
 * without tangents, through FromPoints, and expect slopes chosen so that the curve never leaves
 * the range of its neighbouring keys. Keys with authored tangents are followed literally instead,
 * even past that range. The rest covers the edges: times outside the keys, unsorted or repeated
 * times, and curves with one key or none.
 */
#include "engine/math/curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using engine::Curve;
using engine::CurveKey;

// Leaves both tangents empty, so the curve has to choose the slopes itself.
Curve FromPoints(const std::vector<std::pair<float, float>>& points) {
  std::vector<CurveKey> keys;
  for (auto [time, value] : points)
    keys.push_back({time, value, {}, {}});
  return Curve(std::move(keys));
}

// Uneven spacing and uneven steps, as a level curve has them.
const std::vector<std::pair<float, float>> kRising = {{0, 0},   {1, 10},  {2, 30},   {3, 32},
                                                      {6, 200}, {7, 205}, {10, 1000}};

TEST(CurveTest, PassesThroughEveryKey) {
  const Curve curve = FromPoints(kRising);
  for (auto [time, value] : kRising)
    EXPECT_FLOAT_EQ(curve.Evaluate(time), value) << "t=" << time;
}

// Samples 99 points inside each pair of keys. From (2, 30) to (3, 32), for example, t = 2.5 must
// give something from 30 to 32, although the next key jumps to 200.
TEST(CurveTest, StaysBetweenNeighbouringKeysOfRisingData) {
  const Curve curve = FromPoints(kRising);
  float previous = curve.Evaluate(0);
  for (size_t i = 0; i + 1 < kRising.size(); ++i) {
    const auto [t0, v0] = kRising[i];
    const auto [t1, v1] = kRising[i + 1];
    for (int step = 1; step < 100; ++step) {
      const float t = t0 + (t1 - t0) * static_cast<float>(step) / 100;
      const float v = curve.Evaluate(t);
      EXPECT_GE(v, v0 - 1e-3f) << "t=" << t;
      EXPECT_LE(v, v1 + 1e-3f) << "t=" << t;
      // Being within the two keys isn't enough, as the curve could still dip between them. The
      // previous value is carried over from one pair to the next, so a fall across a key is caught
      // too.
      EXPECT_GE(v, previous - 1e-3f) << "falls at t=" << t;
      previous = v;
    }
  }
}

// A smooth curve that went through (1, 5) with a slope would rise above 5 on one side, so the
// slope there has to be zero. The same holds for the low point at 0.
TEST(CurveTest, IsFlatAtAPeakInsteadOfOvershootingIt) {
  const Curve curve = FromPoints({{0, 0}, {1, 5}, {2, 0}, {3, 0}, {4, 2}});
  for (int step = 0; step <= 400; ++step) {
    const float t = static_cast<float>(step) / 100;
    const float v = curve.Evaluate(t);
    EXPECT_LE(v, 5.0f + 1e-4f) << "t=" << t;
    EXPECT_GE(v, -1e-4f) << "t=" << t;
  }
  // Between the two equal keys the curve stays on them.
  EXPECT_NEAR(curve.Evaluate(2.5f), 0.0f, 1e-5f);
}

// Nothing is extrapolated: the first value holds before time 1 and the last after time 5, both
// just outside the keys and very far away.
TEST(CurveTest, HoldsTheEndValuesOutsideItsKeys) {
  const Curve curve = FromPoints({{1, 10}, {5, 50}});
  EXPECT_FLOAT_EQ(curve.Evaluate(-100), 10);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.999f), 10);
  EXPECT_FLOAT_EQ(curve.Evaluate(5.001f), 50);
  EXPECT_FLOAT_EQ(curve.Evaluate(1e9f), 50);
  EXPECT_FLOAT_EQ(curve.LastTime(), 5);
  EXPECT_FLOAT_EQ(curve.FirstTime(), 1);
}

TEST(CurveTest, UsesAuthoredTangents) {
  // Slopes of 1 at both ends of (0,0)-(1,1) make the straight line; slopes of 0 an S.
  const Curve straight({{0, 0, 1.0f, 1.0f}, {1, 1, 1.0f, 1.0f}});
  EXPECT_NEAR(straight.Evaluate(0.25f), 0.25f, 1e-6f);
  const Curve eased({{0, 0, 0.0f, 0.0f}, {1, 1, 0.0f, 0.0f}});
  // With both slopes 0 the cubic is 3t² - 2t³, so t = 0.25 gives 0.1875 - 0.03125 = 0.15625.
  EXPECT_NEAR(eased.Evaluate(0.25f), 0.15625f, 1e-6f);
  // An authored slope may overshoot on purpose; the curve does what it is told.
  const Curve bouncy({{0, 0, {}, 10.0f}, {1, 1, {}, {}}});
  float highest = 0;
  for (int step = 0; step <= 100; ++step)
    highest = std::max(highest, bouncy.Evaluate(step / 100.0f));
  EXPECT_GT(highest, 1.0f);
}

// Of the two keys at time 2 the one given later wins, so 25 replaces 20 and two keys remain.
// Sorting must therefore not lose the given order of equal times.
TEST(CurveTest, SortsKeysAndKeepsTheLastOfEqualTimes) {
  const Curve curve({{2, 20, {}, {}}, {0, 0, {}, {}}, {2, 25, {}, {}}});
  ASSERT_EQ(curve.Keys().size(), 2u);
  EXPECT_FLOAT_EQ(curve.Evaluate(2), 25);
  EXPECT_FLOAT_EQ(curve.Evaluate(0), 0);
}

TEST(CurveTest, EmptyAndSingleKeyCurvesAreConstant) {
  // A curve without keys has no value to hold and answers 0.
  EXPECT_FLOAT_EQ(Curve().Evaluate(3), 0);
  const Curve single = FromPoints({{4, 7}});
  EXPECT_FLOAT_EQ(single.Evaluate(-1), 7);
  EXPECT_FLOAT_EQ(single.Evaluate(4), 7);
  EXPECT_FLOAT_EQ(single.Evaluate(9), 7);
}

}  // namespace
