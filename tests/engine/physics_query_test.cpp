/*
 * Asks the physics world which colliders lie under a point or touch a circle, and compares the
 * names of the objects found. Objects are placed through the scene and mostly queried with no step
 * in between, so changes to position, shape, layer or activity have to take effect at once. The
 * helpers fill one shared result vector and return a copy of the names, in result order, which
 * lets a whole answer be compared in one line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

using engine::BodyType;
using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::Engine;
using engine::GameObject;
using engine::kAllLayers;
using engine::LayerBit;
using engine::Rigidbody2D;
using engine::Vec2;

class PhysicsQueryTest : public ::testing::Test {
 protected:
  // The position is in world space even with a parent, since the object is attached first and
  // placed afterwards.
  GameObject& Place(const std::string& name, Vec2 position, GameObject* parent = nullptr) {
    GameObject& object = engine.scene().CreateObject(name, parent);
    object.SetPosition(position);
    return object;
  }
  std::vector<std::string> At(Vec2 point, uint32_t layerMask = kAllLayers) {
    engine.physics().OverlapPointAll(point, hits, layerMask);
    return Names();
  }
  std::vector<std::string> InCircle(Vec2 centre, float radius, uint32_t layerMask = kAllLayers) {
    engine.physics().OverlapCircleAll(centre, radius, hits, layerMask);
    return Names();
  }
  // Reads through the raw pointers in `hits`, so it has to run right after the query, before any
  // of those colliders can be destroyed. A name appears once for each collider, not once for each
  // object.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (Collider2D* hit : hits)
      names.push_back(hit->gameObject().Name());
    return names;
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i)
      engine.Step(engine::Time::kFixedDeltaTime);
  }

  Engine engine;
  // Shared by all queries of a test; each new query replaces what the last one found.
  std::vector<Collider2D*> hits;
  const std::vector<std::string> none;
  const std::vector<std::string> thing{"Thing"};
};

struct PointCase {
  const char* what;
  // Runs after the object has been placed, so turns and scales set here act around (2, 1).
  std::function<void(GameObject&)> build;  // the object stands at (2, 1)
  Vec2 point;
  bool inside;
};

TEST_F(PhysicsQueryTest, PointQueriesFindOutlinesEdgesIncluded) {
  auto circle = [](GameObject& o) { o.AddComponent<CircleCollider2D>(0.5f); };
  auto offsetCircle = [](GameObject& o) { o.AddComponent<CircleCollider2D>(0.5f, Vec2{1, 0}); };
  auto box = [](GameObject& o) { o.AddComponent<BoxCollider2D>(Vec2{1, 0.5f}); };
  // After the quarter turn the box spans 1.75 to 2.25 in x and 0.5 to 1.5 in y.
  auto turnedBox = [](GameObject& o) {
    o.SetRotation({90});
    o.AddComponent<BoxCollider2D>(Vec2{1, 0.5f});
  };
  // Twice as wide, the box reaches from x = 1 to x = 3.
  auto stretchedBox = [](GameObject& o) {
    o.SetLocalScale({2, 1});
    o.AddComponent<BoxCollider2D>(Vec2{1, 0.5f});
  };
  // A circle cannot become an ellipse, so it takes the larger scale by size, ignoring the sign:
  // 0.5 times 3 gives a radius of 1.5, and the tested point is 1.4 away.
  auto stretchedCircle = [](GameObject& o) {
    o.SetLocalScale({1, -3});
    o.AddComponent<CircleCollider2D>(0.5f);
  };
  auto trigger = [](GameObject& o) { o.AddComponent<CircleCollider2D>(0.5f).SetTrigger(true); };
  // The offset puts the box around (2, 2), from 1.5 to 2.5 in x and 1.75 to 2.25 in y, so the
  // body's own place is outside it.
  auto onBody = [](GameObject& o) {
    o.AddComponent<Rigidbody2D>(BodyType::Kinematic);
    o.AddComponent<BoxCollider2D>(Vec2{1, 0.5f}, Vec2{0, 1});
  };
  // Points exactly on an outline count as inside. The bounding box corner case is 0.57 from the
  // centre, which catches a query that stops at the rough box test without checking the real
  // shape.
  const std::vector<PointCase> cases = {
      {"circle centre", circle, {2, 1}, true},
      {"circle edge", circle, {2.5f, 1}, true},
      {"just off the circle", circle, {2.51f, 1}, false},
      {"circle's bounding box corner", circle, {2.4f, 1.4f}, false},
      {"offset circle", offsetCircle, {3.4f, 1}, true},
      {"object's own place beside its offset circle", offsetCircle, {2, 1}, false},
      {"box corner", box, {2.5f, 1.25f}, true},
      {"just above the box", box, {2.5f, 1.26f}, false},
      {"just right of the box", box, {2.51f, 1}, false},
      {"turned box, along its long side", turnedBox, {2, 1.45f}, true},
      {"turned box, where it used to reach", turnedBox, {2.4f, 1}, false},
      {"stretched box", stretchedBox, {2.9f, 1}, true},
      {"beyond the stretched box", stretchedBox, {3.1f, 1}, false},
      {"circle sized by the larger scale", stretchedCircle, {2, 2.4f}, true},
      {"triggers count", trigger, {2, 1}, true},
      {"collider riding a body, offset", onBody, {2.4f, 2.2f}, true},
      {"body's own place beside its offset box", onBody, {2, 1}, false},
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh engine for each case, so that colliders of earlier cases cannot answer the query.
    Engine local;
    GameObject& object = local.scene().CreateObject("Thing");
    object.SetPosition(Vec2{2, 1});
    c.build(object);
    local.physics().OverlapPointAll(c.point, hits);
    // Only the number of hits matters, as the object is alone in its world.
    EXPECT_EQ(hits.size(), c.inside ? 1u : 0u);
  }
}

TEST_F(PhysicsQueryTest, LayerMasksPickTheObjectsLayerOrTheCollidersOwn) {
  GameObject& object = Place("Thing", {0, 0});
  object.SetLayer(3);
  Collider2D& collider = object.AddComponent<CircleCollider2D>(0.5f);
  EXPECT_EQ(At({0, 0}, LayerBit(3)), thing);
  // The neighbouring bits on both sides, to catch a mask that is off by one.
  EXPECT_EQ(At({0, 0}, LayerBit(2) | LayerBit(4)), none);
  EXPECT_EQ(At({0, 0}), thing);

  object.SetLayer(4);  // read when asked, not when the collider entered the world
  EXPECT_EQ(At({0, 0}, LayerBit(4)), thing);
  // The collider's own layer now wins over the object's, which stays 4, until UseObjectLayer gives
  // it up.
  collider.SetLayer(7);
  EXPECT_EQ(At({0, 0}, LayerBit(4)), none);
  EXPECT_EQ(At({0, 0}, LayerBit(7)), thing);
  collider.UseObjectLayer();
  EXPECT_EQ(At({0, 0}, LayerBit(4)), thing);
  // A layer outside the 32 bits gives an empty mask; a plain shift by such an amount is undefined
  // in C++.
  EXPECT_EQ(LayerBit(32), 0u);
  EXPECT_EQ(LayerBit(-1), 0u);
}

TEST_F(PhysicsQueryTest, OnlyActiveEnabledCollidersAreFound) {
  GameObject& parent = Place("Parent", {5, 5});
  GameObject& object = Place("Thing", {0, 0}, &parent);
  Collider2D& collider = object.AddComponent<CircleCollider2D>(0.5f);
  ASSERT_EQ(At({0, 0}), thing);

  object.SetActive(false);
  EXPECT_EQ(At({0, 0}), none);
  object.SetActive(true);
  EXPECT_EQ(At({0, 0}), thing);
  // The child's own active flag stays on; being under an inactive parent is enough to hide its
  // collider.
  parent.SetActive(false);
  EXPECT_EQ(At({0, 0}), none);
  parent.SetActive(true);
  collider.SetEnabled(false);
  EXPECT_EQ(At({0, 0}), none);
  collider.SetEnabled(true);
  EXPECT_EQ(At({0, 0}), thing);
  // All the switching off and on must end with one collider in the world, not one for each return.
  EXPECT_EQ(engine.physics().ColliderCount(), 1u);

  object.Destroy();
  EXPECT_EQ(At({0, 0}), thing);  // destruction waits for the end of the frame
  Steps(1);
  EXPECT_EQ(At({0, 0}), none);
  EXPECT_EQ(engine.physics().ColliderCount(), 0u);
}

TEST_F(PhysicsQueryTest, ResultsComeInTheOrderCollidersFirstEnteredTheWorld) {
  // Enough churn around them to reshape Box2D's tree between the queries.
  Place("First", {3, 0}).AddComponent<BoxCollider2D>(Vec2{8, 1});
  for (int i = 0; i < 40; ++i) {
    // Four units up and 0.3 in radius, so no filler ever reaches the queried point.
    Place("Filler", {static_cast<float>(i), 4}).AddComponent<CircleCollider2D>(0.3f);
  }
  GameObject& second = Place("Second", {0, 0});
  second.AddComponent<CircleCollider2D>(1.0f);
  Place("Third", {0.5f, 0}).AddComponent<CircleCollider2D>(1.0f);
  const std::vector<std::string> expected = {"First", "Second", "Third"};
  EXPECT_EQ(At({0.2f, 0}), expected);

  // Second leaves the world and comes back after Third, yet must keep its old place in the order.
  second.SetActive(false);
  for (const auto& root : engine.scene().Roots()) {
    // The objects are really removed by the step below, as destruction waits for the end of the
    // frame, so the list of roots is not changed during this loop.
    if (root->Name() == "Filler") root->Destroy();
  }
  Steps(1);
  second.SetActive(true);
  EXPECT_EQ(At({0.2f, 0}), expected);
}

TEST_F(PhysicsQueryTest, AnObjectWithTwoCollidersUnderThePointIsListedTwice) {
  GameObject& object = Place("Thing", {0, 0});
  object.AddComponent<CircleCollider2D>(0.5f);
  object.AddComponent<BoxCollider2D>(Vec2{1, 1});
  EXPECT_EQ(At({0.1f, 0.1f}), (std::vector<std::string>{"Thing", "Thing"}));
  // 0.45 on both axes is 0.64 from the centre, beyond the circle's 0.5 but within the box's half
  // width.
  EXPECT_EQ(At({0.45f, 0.45f}), thing);  // the box's corner, outside the circle
}

TEST_F(PhysicsQueryTest, CircleQueriesCountTouchingOutlinesByLayer) {
  GameObject& crow = Place("Crow", {3, 0});
  crow.SetLayer(8);
  crow.AddComponent<CircleCollider2D>(0.5f);
  GameObject& plant = Place("Plant", {0, 2});
  plant.AddComponent<BoxCollider2D>(Vec2{1, 1});
  // The crow's outline is 2.5 away, the box's near edge 1.5.
  EXPECT_EQ(InCircle({0, 0}, 2.5f), (std::vector<std::string>{"Crow", "Plant"}));
  EXPECT_EQ(InCircle({0, 0}, 2.49f), (std::vector<std::string>{"Plant"}));
  EXPECT_EQ(InCircle({0, 0}, 2.5f, LayerBit(8)), (std::vector<std::string>{"Crow"}));
  // The plant was never given a layer, so it answers to layer 0.
  EXPECT_EQ(InCircle({0, 0}, 2.5f, LayerBit(0)), (std::vector<std::string>{"Plant"}));
  EXPECT_EQ(InCircle({0, 0}, 1.49f), none);
  // Straight below the box the nearest point is on its edge; the corner cases that follow need the
  // true diagonal distance, about 1.414, and not the distance along one axis.
  EXPECT_EQ(InCircle({0, 0}, 1.5f), (std::vector<std::string>{"Plant"}));
  // The box's corner (-0.5, 1.5) is sqrt(2) from (-1.5, 0.5).
  EXPECT_EQ(InCircle({-1.5f, 0.5f}, 1.41f), none);
  EXPECT_EQ(InCircle({-1.5f, 0.5f}, 1.42f), (std::vector<std::string>{"Plant"}));
}

TEST_F(PhysicsQueryTest, BadQueriesFindNothing) {
  // Large enough to cover any sensible query near the origin, so an empty answer can only mean
  // that the arguments were turned down.
  Place("Thing", {0, 0}).AddComponent<CircleCollider2D>(100.0f);
  EXPECT_EQ(InCircle({0, 0}, -1), none);
  EXPECT_EQ(At({std::nanf(""), 0}), none);
  EXPECT_EQ(InCircle({0, 0}, std::numeric_limits<float>::infinity()), none);
}

TEST_F(PhysicsQueryTest, TeleportedCollidersAreFoundAtOnceWhereTheyWent) {
  GameObject& plant = Place("Thing", {0, 0});
  plant.AddComponent<CircleCollider2D>(0.5f);
  GameObject& crow = Place("Crow", {10, 0});
  crow.AddComponent<Rigidbody2D>(BodyType::Kinematic);
  crow.AddComponent<CircleCollider2D>(0.5f);
  // Lets both settle in the world first, so that what follows moves existing colliders and does
  // not merely create them in a new place.
  Steps(1);

  plant.SetPosition(Vec2{4, 4});
  crow.SetPosition(Vec2{-4, -4});
  // No step has run since the moves: neither the old places nor the new ones may lag behind, with
  // a body or without one.
  EXPECT_EQ(At({0, 0}), none);
  EXPECT_EQ(At({4, 4}), thing);
  EXPECT_EQ(At({10, 0}), none);
  EXPECT_EQ(At({-4, -4}), (std::vector<std::string>{"Crow"}));
  Steps(3);  // and the body stays where it was put
  EXPECT_EQ(At({-4, -4}), (std::vector<std::string>{"Crow"}));
}

TEST_F(PhysicsQueryTest, ChildCollidersFollowTheirParentsAndNewParents) {
  GameObject& oldParent = Place("Old", {0, 0});
  GameObject& newParent = Place("New", {10, 0});
  GameObject& child = Place("Thing", {1, 0}, &oldParent);
  child.AddComponent<CircleCollider2D>(0.25f);
  // The child sits one unit to the right of its parent and is carried along to (1, 5).
  oldParent.SetPosition(Vec2{0, 5});
  EXPECT_EQ(At({1, 5}), thing);
  oldParent.SetRotation({90});  // the child swings round its parent
  // The offset (1, 0) turns into (0, 1), which added to the parent's (0, 5) gives (0, 6).
  EXPECT_EQ(At({0, 6}), thing);

  // Changing parents keeps the world place, so the collider stays at (0, 6) and no longer follows
  // the old parent.
  child.SetParent(&newParent);
  oldParent.SetPosition(Vec2{-20, -20});
  EXPECT_EQ(At({0, 6}), thing);
  newParent.SetPosition(Vec2{20, 0});
  // The new parent moved 10 to the right, and the child with it.
  EXPECT_EQ(At({10, 6}), thing);
}

TEST_F(PhysicsQueryTest, CollidersOnChildrenOfAMovingBodyFollowIt) {
  GameObject& crow = Place("Crow", {0, 0});
  auto& body = crow.AddComponent<Rigidbody2D>(BodyType::Kinematic);
  // The child has no body of its own; its collider has to ride on the crow's.
  Place("Thing", {0, 1}, &crow).AddComponent<CircleCollider2D>(0.25f);
  body.SetVelocity({1, 0});
  Steps(50);  // one second
  EXPECT_NEAR(crow.Position().x, 1.0f, 1e-4f);
  // The child keeps its place one unit above the crow, which is now at x = 1.
  EXPECT_EQ(At({1, 1}), thing);
  EXPECT_EQ(At({0, 1}), none);
}

TEST_F(PhysicsQueryTest, ResizingTakesEffectAtOnce) {
  GameObject& object = Place("Thing", {0, 0});
  auto& circle = object.AddComponent<CircleCollider2D>(0.5f);
  circle.SetRadius(2);
  EXPECT_EQ(At({1.9f, 0}), thing);
  // The circle now spans 3 to 7 on the x axis, so the point that was inside before is free.
  circle.SetOffset({5, 0});
  EXPECT_EQ(At({1.9f, 0}), none);
  EXPECT_EQ(At({6.9f, 0}), thing);
  // Scale shrinks the offset as well as the radius, leaving a span from 1.5 to 3.5.
  object.SetLocalScale({0.5f, 0.5f});
  EXPECT_EQ(At({3.4f, 0}), thing);  // offset 2.5, radius 1
  EXPECT_EQ(At({3.6f, 0}), none);
}

TEST_F(PhysicsQueryTest, TheResultsVectorIsReused) {
  for (int i = 0; i < 8; ++i)
    Place("Thing", {0, 0}).AddComponent<CircleCollider2D>(1.0f);
  // The first query makes room for eight hits; its names are not needed.
  At({0, 0});
  const Collider2D* const* storage = hits.data();
  EXPECT_EQ(At({0.5f, 0}).size(), 8u);
  // The same address shows that a second query of equal size allocated no new storage for the
  // hits.
  EXPECT_EQ(hits.data(), storage);
  // Reuse must not let the eight earlier hits show through in an empty answer.
  EXPECT_EQ(At({5, 5}), none);
}

}  // namespace
