/*
 * Runs bodies through the engine's fixed steps and checks where they and their objects end up.
 * Behaviours or the tests themselves ask for a move, a turn or a velocity; the step carries it out
 * and the result is read from the game object. The expected places follow from a step of 0.02
 * seconds, so 50 steps make one second. Tolerances cover the rounding that adds up over many
 * steps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

using engine::Behaviour;
using engine::BodyType;
using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Engine;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Rotation;
using engine::Time;
using engine::Vec2;

// Walks toward a target at a fixed speed the way creatures do: one position request per physics
// step, and nothing more once within reach.
class Walker : public Behaviour {
 public:
  Walker(Vec2 target, float speed) : target(target), speed_(speed) {}

  Vec2 target;
  // Positions read straight after each request, before the step has acted on it; entry i therefore
  // shows the result of request i - 1.
  std::vector<Vec2> seenAfterRequest;
  bool movedAtOnce = false;

 protected:
  void FixedUpdate() override {
    auto& body = *gameObject().GetComponent<Rigidbody2D>();
    const Vec2 p = body.Position();
    const Vec2 toTarget = target - p;
    const float distance = toTarget.Length();
    // Leaves before the division below, which would fail at distance zero, and makes no request,
    // so the body comes to rest.
    if (distance < 0.1f) return;
    const Vec2 direction = toTarget * (1.0f / distance);
    // At speed 2 one request covers 0.04 units. The move starts from the body's current place, so
    // a teleport between steps is picked up by itself.
    body.MovePosition(p + direction * (Time::kFixedDeltaTime * speed_));
    // Latches: one early move in any step keeps it true to the end of the test.
    movedAtOnce = movedAtOnce || body.Position() != p;
    seenAfterRequest.push_back(body.Position());
  }

 private:
  float speed_;
};

// Turns its body clockwise the way sprinklers turn their arm.
class Spinner : public Behaviour {
 protected:
  void FixedUpdate() override {
    auto& body = *gameObject().GetComponent<Rigidbody2D>();
    // Adds to the current angle without wrapping it, 0.2 degrees less each step.
    body.MoveRotation({body.WorldRotation().degrees - 10 * Time::kFixedDeltaTime});
  }
};

class PhysicsBodyTest : public ::testing::Test {
 protected:
  GameObject& Place(const char* name, Vec2 at) {
    GameObject& object = engine.scene().CreateObject(name);
    object.SetPosition(at);
    return object;
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i)
      engine.Step(Time::kFixedDeltaTime);
  }

  Engine engine;
};

TEST_F(PhysicsBodyTest, AKinematicBodyWalksToItsTargetByRequests) {
  GameObject& crow = Place("Crow", {-1, -1});
  crow.AddComponent<Rigidbody2D>(BodyType::Kinematic);
  crow.AddComponent<CircleCollider2D>(0.25f).SetTrigger(true);
  auto& walker = crow.AddComponent<Walker>(Vec2{2, 3}, 2.0f);     // 5 units: 2.5 s
  // 0.16 units are left here, still outside the walker's reach of 0.1.
  Steps(121);                                                     // 4.84 of the 5 units
  EXPECT_GT((crow.Position().XY() - Vec2{2, 3}).Length(), 0.1f);  // no faster than asked
  // Two more steps bring the remaining distance to 0.08; the other eight make no request.
  Steps(10);
  EXPECT_LT((crow.Position().XY() - Vec2{2, 3}).Length(), 0.1f);

  // Each request is carried out by the step: right after it the body is still where it was,
  // and one step later it is exactly one step's walk further.
  EXPECT_FALSE(walker.movedAtOnce);
  // Makes sure the loop below has pairs to compare and cannot pass by doing nothing.
  ASSERT_GE(walker.seenAfterRequest.size(), 3u);
  for (size_t i = 1; i < walker.seenAfterRequest.size(); ++i) {
    const float walked = (walker.seenAfterRequest[i] - walker.seenAfterRequest[i - 1]).Length();
    EXPECT_NEAR(walked, 2.0f * Time::kFixedDeltaTime, 1e-4f);
  }
  const Vec2 stopped = crow.Position().XY();
  Steps(20);
  // Exact equality is meant: with no request there must be no drift at all.
  EXPECT_EQ(crow.Position().XY(), stopped);
}

TEST_F(PhysicsBodyTest, RotationRequestsTurnTheBodyAndItsObject) {
  GameObject& spin = Place("Spin", {0, 0});
  spin.SetRotation({30});
  spin.AddComponent<Rigidbody2D>(BodyType::Kinematic);
  spin.AddComponent<Spinner>();
  Steps(100);  // two seconds at 10 degrees per second
  // 30 degrees at the start minus 20.
  EXPECT_NEAR(spin.WorldRotation().degrees, 10.0f, 1e-2f);
  Steps(1000);
  EXPECT_NEAR(spin.WorldRotation().degrees, -190.0f, 0.1f);  // angles carry on past a turn
}

TEST_F(PhysicsBodyTest, ATeleportedBodyCarriesOnFromItsNewPlace) {
  GameObject& pet = Place("Pet", {0, 0});
  pet.AddComponent<Rigidbody2D>(BodyType::Kinematic);
  auto& walker = pet.AddComponent<Walker>(Vec2{10, 0}, 1.0f);
  Steps(10);
  EXPECT_NEAR(pet.Position().x, 0.2f, 1e-4f);
  pet.SetPosition(Vec2{5, 5});
  // The new target is straight above the new place, so any sideways motion would have to be left
  // over from the earlier walk.
  walker.target = {5, 10};
  Steps(50);
  EXPECT_NEAR(pet.Position().x, 5.0f, 1e-4f);
  // 50 steps at speed 1 cover one unit, from 5 to 6.
  EXPECT_NEAR(pet.Position().y, 6.0f, 1e-3f);
}

TEST_F(PhysicsBodyTest, AKinematicBodyPushesDynamicOnesAndPassesThroughStaticOnes) {
  GameObject& farmer = Place("Farmer", {-3, 0});
  auto& body = farmer.AddComponent<Rigidbody2D>(BodyType::Kinematic);
  farmer.AddComponent<BoxCollider2D>(Vec2{0.5f, 2});
  GameObject& ball = Place("Ball", {0, 0});
  ball.AddComponent<Rigidbody2D>(BodyType::Dynamic);
  ball.AddComponent<CircleCollider2D>(0.25f);
  // Stands between the farmer and the ball, so the farmer has to cross it before he can push
  // anything.
  Place("Fence", {-1.5f, 0}).AddComponent<BoxCollider2D>(Vec2{0.2f, 4});
  body.SetVelocity({1, 0});
  Steps(250);  // five seconds: the farmer walks from -3 to 2
  EXPECT_NEAR(farmer.Position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(farmer.Position().y, 0.0f, 1e-4f);
  // The farmer's front face ends at 2.25, which puts the centre of a ball just touching it at 2.5;
  // the lower bound allows for some overlap in the contact.
  EXPECT_GT(ball.Position().x, 2.2f);  // shoved ahead of the farmer
}

TEST_F(PhysicsBodyTest, ADynamicBodyIsStoppedByAStaticCollider) {
  GameObject& ball = Place("Ball", {0, 0});
  auto& body = ball.AddComponent<Rigidbody2D>(BodyType::Dynamic);
  ball.AddComponent<CircleCollider2D>(0.25f);
  Place("Fence", {2, 0}).AddComponent<BoxCollider2D>(Vec2{0.2f, 4});
  // Unhindered, the ball would be at x = 6 after these two seconds.
  body.SetVelocity({3, 0});
  Steps(100);
  // With a radius of 0.25 the ball touches the fence when its centre is at 1.65; the extra 0.01 is
  // slack for the solver.
  EXPECT_LT(ball.Position().x, 1.66f);  // the fence's face is at 1.9
  // Rules out a ball that never got going or was thrown back.
  EXPECT_GT(ball.Position().x, 1.0f);
}

TEST_F(PhysicsBodyTest, AMoveRequestLeavesADynamicBodysOwnVelocityAlone) {
  GameObject& ball = Place("Ball", {0, 0});
  auto& body = ball.AddComponent<Rigidbody2D>(BodyType::Dynamic);
  ball.AddComponent<CircleCollider2D>(0.25f);
  body.SetVelocity({0, 1});
  // Made in the same step as the velocity, to show which of the two decides where the ball goes.
  body.MovePosition({2, 0});
  Steps(1);
  EXPECT_NEAR(ball.Position().x, 2.0f, 1e-4f);
  // The request replaces the body's own travel for that step; otherwise y would be 0.02.
  EXPECT_NEAR(ball.Position().y, 0.0f, 1e-4f);
  EXPECT_NEAR(body.Velocity().x, 0.0f, 1e-4f);
  EXPECT_NEAR(body.Velocity().y, 1.0f, 1e-4f);
  Steps(50);
  // One second at the kept speed of 1, which also shows that no gravity or damping acts on the
  // ball.
  EXPECT_NEAR(ball.Position().y, 1.0f, 1e-3f);
}

TEST_F(PhysicsBodyTest, RequestsOutsideTheWorldAreDropped) {
  GameObject& crow = Place("Crow", {0, 0});
  auto& body = crow.AddComponent<Rigidbody2D>(BodyType::Kinematic);
  crow.SetActive(false);
  // Asked while the object is inactive, so it must be forgotten and not saved up for the moment
  // the object returns.
  body.MovePosition({3, 3});
  crow.SetActive(true);
  Steps(2);
  EXPECT_EQ(crow.Position().XY(), (Vec2{0, 0}));
  // Leaving and re-entering the world must not leave a second body behind.
  EXPECT_EQ(engine.physics().BodyCount(), 1u);
  crow.Destroy();
  Steps(1);
  EXPECT_EQ(engine.physics().BodyCount(), 0u);
}

TEST_F(PhysicsBodyTest, ABodyUnderAParentWritesBackItsWorldPlace) {
  GameObject& pets = Place("Pets", {10, 0});
  pets.SetRotation({90});
  GameObject& bee = engine.scene().CreateObject("Bee", &pets);
  // Positions are set and read in world space. Under a parent turned by 90 degrees this place is
  // (1, 0) locally, and the requested (12, 1) is (1, -2), so writing back without converting would
  // show up at once.
  bee.SetPosition(Vec2{10, 1});
  auto& body = bee.AddComponent<Rigidbody2D>(BodyType::Kinematic);
  body.MovePosition({12, 1});
  Steps(1);
  EXPECT_NEAR(bee.Position().x, 12.0f, 1e-4f);
  EXPECT_NEAR(bee.Position().y, 1.0f, 1e-4f);
  EXPECT_NEAR(bee.WorldRotation().degrees, 90.0f, 1e-4f);  // its parent's turn, kept
}

}  // namespace
