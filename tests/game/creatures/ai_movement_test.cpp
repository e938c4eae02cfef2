/*
 * Runs a bare creature through simulated frames and checks how its movement component steers it:
 * walking, arriving, idling, wandering and fleeing. Apart from the test of the static Face, each
 * test spawns a Walker, gives its movement a command or a long frame, and then reads state,
 * position or the Walker's own counters. State and target are separate things: the state decides
 * whether the body walks towards the target at all. Timer lengths are drawn at random, so tests
 * read the drawn length first and look half a second before and after its end.
 */
#include "game/creatures/ai_movement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "game/core/game_controller.h"
#include "game/creatures/ai.h"
#include "game/scenes/creature_template_builder.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

using game::AIState;

// The smallest creature kind: remembers what the base tells it and, unless asked to, answers
// arrival with nothing, so each test sees the machine alone.
class Walker : public game::AI {
 public:
  int arrivals = 0;
  int ticks = 0;
  std::vector<bool> moveChanges;
  bool baseArrival = false;

  void OnReachedDestination() override {
    ++arrivals;
    if (baseArrival) AI::OnReachedDestination();
  }
  void OnMoveChange(bool isMoving) override { moveChanges.push_back(isMoving); }
  void OneSecondUpdate() override { ++ticks; }
};

class AIMovementTest : public testing_support::GameSceneFixture {
 protected:
  // Only the start state differs from the builder's defaults. Nothing here takes a walker out
  // again, so in tests that loop, the walkers of earlier rounds stay in the scene and checks must
  // go through the reference returned last.
  Walker& Spawn(engine::Vec3 at, AIState state = AIState::Move) {
    game::CreatureTemplateBuilder::Values values;
    values.state = state;
    recipe = game::CreatureTemplateBuilder::Make(
        "walker", values,
        [](engine::GameObject& root) -> game::AI& { return root.AddComponent<Walker>(); });
    engine::GameObject& object = engine.scene().Instantiate(recipe, nullptr, at);
    Walker& walker = *object.GetComponent<Walker>();
    walker.Reset(false);
    return walker;
  }
  static game::AIMovement& Movement(Walker& walker) { return *walker.aiMovement; }
  static engine::Vec2 At(const Walker& walker) { return walker.gameObject().Position().XY(); }

  engine::Template recipe;
};

TEST_F(AIMovementTest, WalksToItsTargetInThePhysicsStepFacingItsWay) {
  Walker& walker = Spawn({1, 0, 0});
  Frames(1);
  Movement(walker).MoveTo({0, 0, 0});
  EXPECT_EQ(walker.state, AIState::Move);
  // MoveTo only sets the target; the sprite keeps its old facing here and turns with the next
  // frame.
  EXPECT_EQ(walker.aiMovement->spritesTransform->LocalScale().x, 1);
  Frames(1);
  EXPECT_EQ(walker.aiMovement->spritesTransform->LocalScale().x, -1);
  // 0.9 units at 0.5 per second; arrival is within 0.1.
  Seconds(1.7f);
  // The walk takes 1.8 seconds. After one frame and 1.7 seconds about 0.85 is covered and x is
  // near 0.15, still too far to count as arrived; 0.2 seconds more are enough.
  EXPECT_EQ(walker.arrivals, 0);
  EXPECT_LT(At(walker).x, 0.2f);
  Seconds(0.2f);
  EXPECT_EQ(walker.arrivals, 1);
  const engine::Vec2 stopped = At(walker);
  Seconds(1);
  // Exact equality is meant: after arrival not even a tiny step may follow, and the arrival must
  // not be reported again.
  EXPECT_EQ(At(walker), stopped);
  EXPECT_EQ(walker.arrivals, 1);
  EXPECT_FLOAT_EQ(Movement(walker).velocity, 0.5f);
}

TEST_F(AIMovementTest, ATargetOnItsOwnPlaceIsReachedOnTheNextFrameWithoutMoving) {
  Walker& walker = Spawn({1, 1, 0}, AIState::Idle);
  Frames(1);
  Movement(walker).MoveTo({1, 1, 0});
  // Normalising a vector of length zero would divide by zero, so the direction has to come out as
  // plain zero and not as NaN, which would spread into the position.
  EXPECT_EQ(Movement(walker).direction, (engine::Vec2{0, 0}));
  Frames(1);
  EXPECT_EQ(walker.arrivals, 1);
  EXPECT_EQ(At(walker), (engine::Vec2{1, 1}));
}

TEST_F(AIMovementTest, MoveToFromIdleRaisesNoMotionEvent) {
  Walker& walker = Spawn({0, 0, 0}, AIState::Idle);
  Frames(1);
  // Emptied after the first frame, so that the list holds only what MoveTo causes.
  walker.moveChanges.clear();
  Movement(walker).MoveTo({2, 0, 0});
  Frames(3);
  // IsMoving turns true although OnMoveChange stays silent, so a kind that relies on the event
  // alone does not learn of a MoveTo given in Idle.
  EXPECT_TRUE(walker.moveChanges.empty());
  EXPECT_TRUE(Movement(walker).IsMoving());
}

TEST_F(AIMovementTest, IdleReportsArrivalAtOnceThenWandersWhenItsTimerRunsOut) {
  Walker& walker = Spawn({0, 0, 0}, AIState::Idle);
  Frames(1);
  walker.moveChanges.clear();
  Movement(walker).Idle();
  EXPECT_EQ(walker.arrivals, 1);
  EXPECT_TRUE(Movement(walker).idleTimer.running);
  const int seconds = Movement(walker).idleTimer.secondsLeft;
  EXPECT_GE(seconds, 3);
  EXPECT_LE(seconds, 14);
  // With 3 drawn, the checks fall at 2.5 seconds, still idle on the spot, and at 3.5, wandering.
  // The single true in moveChanges also shows that Idle on an idle walker raised no event.
  Seconds(seconds - 0.5f);
  EXPECT_EQ(walker.state, AIState::Idle);
  EXPECT_EQ(At(walker), (engine::Vec2{0, 0}));
  Seconds(1);
  EXPECT_EQ(walker.state, AIState::Wander);
  EXPECT_EQ(walker.moveChanges, std::vector<bool>{true});
  EXPECT_TRUE(game::GameController::levelBounds.Contains(Movement(walker).targetPosition));
  EXPECT_TRUE(Movement(walker).wanderTimer.running);
}

TEST_F(AIMovementTest, WanderingAgainKeepsTheFirstDeadlineAndItsEndIdles) {
  Walker& walker = Spawn({0, 0, 0}, AIState::Wander);
  Movement(walker).Wander();
  const int deadline = Movement(walker).wanderTimer.secondsLeft;
  EXPECT_GE(deadline, 30);
  EXPECT_LE(deadline, 59);
  Seconds(2.5f);
  const engine::Vec2 firstTarget = Movement(walker).targetPosition;
  Movement(walker).Wander();
  EXPECT_NE(Movement(walker).targetPosition, firstTarget);
  // Only the target is drawn anew; the countdown goes on. Two whole seconds have been counted, so
  // 30 stands at 28. The next wait ends half a second before the deadline, at 29.5 of 30, and the
  // last one at 30.5.
  EXPECT_EQ(Movement(walker).wanderTimer.secondsLeft, deadline - 2);
  Seconds(deadline - 3.0f);
  EXPECT_EQ(walker.state, AIState::Wander);
  Seconds(1);
  EXPECT_EQ(walker.state, AIState::Idle);
  EXPECT_FALSE(Movement(walker).IsMoving());
}

TEST_F(AIMovementTest, TheBaseAnswerToArrivalIsToWanderOn) {
  Walker& walker = Spawn({0, 0, 0}, AIState::Idle);
  walker.baseArrival = true;
  Movement(walker).Idle();
  // Idle reports an arrival, and the base answers it by wandering at once.
  EXPECT_EQ(walker.state, AIState::Wander);
  EXPECT_TRUE(Movement(walker).IsMoving());
  // The flag belongs to the new target. If Idle set it after reporting the arrival, the walk just
  // begun inside that report would already count as finished.
  EXPECT_FALSE(Movement(walker).reachedDestination);
}

TEST_F(AIMovementTest, ATimerFindingItsStateChangedEndsWithoutEffect) {
  Walker& walker = Spawn({0, 0, 0}, AIState::Idle);
  Movement(walker).Idle();
  // A kind that takes over without moving (a crow landing) leaves the idle countdown behind.
  walker.state = AIState::Attack;
  Seconds(1.5f);
  // The timer looks at the state while it counts, so it stops within 1.5 seconds although at least
  // 3 were drawn. Another 20 seconds outlast the longest draw of 14, so a late switch to Wander
  // would show.
  EXPECT_FALSE(Movement(walker).idleTimer.running);
  Seconds(20);
  EXPECT_EQ(walker.state, AIState::Attack);
}

TEST_F(AIMovementTest, InAttackAndIdleTheBodyStaysPut) {
  for (AIState state : {AIState::Attack, AIState::Idle}) {
    Walker& walker = Spawn({0, 0, 0});
    Movement(walker).MoveTo({3, 0, 0});
    // Writing the state directly leaves MoveTo's target in place, three units off, so it is the
    // state alone that holds the body back.
    walker.state = state;
    Seconds(1);
    EXPECT_EQ(At(walker), (engine::Vec2{0, 0})) << static_cast<int>(state);
  }
}

TEST_F(AIMovementTest, FleeRunsTwentyUnitsOutOnItsSideOrToTheOriginFromIt) {
  struct Case {
    engine::Vec3 from;
    engine::Vec2 target;
  };
  // The direction from the origin is stretched to 20: (3, 4) has length 5, so (0.6, 0.8) becomes
  // (12, 16). On the origin itself there is no direction, and the target is (0, 0).
  for (const Case& c :
       {Case{{3, 4, 0}, {12, 16}}, Case{{0, 0, 0}, {0, 0}}, Case{{-1, 0, 0}, {-20, 0}}}) {
    Walker& walker = Spawn(c.from);
    Movement(walker).Flee();
    EXPECT_EQ(walker.state, AIState::Flee);
    EXPECT_NEAR(Movement(walker).targetPosition.x, c.target.x, 1e-4f);
    EXPECT_NEAR(Movement(walker).targetPosition.y, c.target.y, 1e-4f);
    EXPECT_EQ(Movement(walker).currentSpeed, Movement(walker).runSpeed);
  }
}

TEST_F(AIMovementTest, MoveToWithARangeStopsShortOnTheCreaturesSide) {
  Walker& walker = Spawn({2, 0, 0});
  Movement(walker).MoveTo({0, 0, 0}, 0.2f);
  EXPECT_NEAR(Movement(walker).targetPosition.x, 0.2f, 1e-5f);
  EXPECT_NEAR(Movement(walker).targetPosition.y, 0, 1e-5f);
}

TEST_F(AIMovementTest, ALongFrameGivesOneSecondTickOnly) {
  Walker& walker = Spawn({0, 0, 0}, AIState::Idle);
  engine.RunFrames(1, 2.5f);
  EXPECT_EQ(walker.ticks, 1);
  // The time left over from the long frame is not lost: 0.1 seconds more are enough for the second
  // tick. Catching up goes one tick per frame.
  engine.RunFrames(1, 0.1f);
  EXPECT_EQ(walker.ticks, 2);
}

TEST_F(AIMovementTest, FacingFlipsOnlyBetweenTheExactScales) {
  engine::GameObject& sprites = engine.scene().CreateObject("Sprites");
  // The scale must be exactly 1 or -1 to flip. A sprite at 0.8 is left alone even when told to
  // face left, and a direction of 0 keeps the present facing.
  for (auto [scale, directionX, expected] :
       {std::tuple{1.0f, -1.0f, -1.0f}, std::tuple{-1.0f, 1.0f, 1.0f}, std::tuple{1.0f, 0.0f, 1.0f},
        std::tuple{0.8f, -1.0f, 0.8f}}) {
    sprites.SetLocalScale({scale, 1});
    game::AIMovement::Face(sprites, directionX);
    EXPECT_EQ(sprites.LocalScale().x, expected) << scale << " " << directionX;
  }
}

}  // namespace
