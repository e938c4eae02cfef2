/*
 * Tests the object pool behind SpawnController. A prefab id picks a builder; the object is built
 * and initialised on first use, then reset on each use. Handing it back deactivates it and puts it
 * on its id's pile, from which the latest one is taken first. The Thing class records these steps,
 * and calls the spawner itself when disabled, so the full round trip can be followed.
 */
#include "game/core/spawn_controller.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "game/core/spawn_object.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Counts its own steps so tests can see Init once, Reset at each use.
class Thing : public game::SpawnObject {
 public:
  int inits = 0;
  int resets = 0;
  bool lastGameLoaded = false;
  bool activeAtReset = false;
  Vec3 positionAtReset;
  game::SpawnController* spawner = nullptr;

  void Init() override {
    ++inits;
    SpawnObject::Init();
  }
  void Reset(bool gameLoaded) override {
    SpawnObject::Reset(gameLoaded);
    ++resets;
    lastGameLoaded = gameLoaded;
    // Captured during Reset, because the order matters: a reused object must already be active and
    // in place when its reset code runs.
    activeAtReset = gameObject().ActiveInHierarchy();
    positionAtReset = gameObject().Position();
  }
  void DisableObject() override {
    // Without this guard a second hand-back would put the same object into the pool twice, and two
    // later spawns would share it.
    if (disabled) return;
    SpawnObject::DisableObject();
    ++handBacks;
    spawner->DisableObject(gameObject());
  }
  int handBacks = 0;
};

class SpawnControllerTest : public ::testing::Test {
 protected:
  // The batch lives until the constructor ends, so the component gets its prefab list while the
  // batch is still open.
  SpawnControllerTest() {
    GameObject& holder = engine.scene().CreateObject("Spawner");
    engine::Scene::BuildBatch batch(engine.scene());
    spawner = &holder.AddComponent<game::SpawnController>();
    spawner->prefabs.push_back({"carrot", [this](GameObject& root) {
                                  // The spawner member is read when the builder runs, by which
                                  // time it has been assigned.
                                  root.AddComponent<Thing>().spawner = spawner;
                                  root.GetComponent<Thing>()->id = "carrot";
                                }});
  }
  Thing& Spawn(Vec3 at = {}) {
    GameObject* object = spawner->SpawnPrefab("carrot", at, false);
    EXPECT_NE(object, nullptr);
    return *object->GetComponent<Thing>();
  }

  engine::Engine engine;
  game::SpawnController* spawner = nullptr;
};

TEST_F(SpawnControllerTest, ReusesTheMostRecentlyHandedBackObjectFirst) {
  Thing& a = Spawn();
  Thing& b = Spawn();
  a.DisableObject();
  b.DisableObject();
  EXPECT_EQ(spawner->PoolSize("carrot"), 2u);
  // The pool is last in, first out: b was handed back last and returns first.
  EXPECT_EQ(&Spawn(), &b);
  EXPECT_EQ(&Spawn(), &a);
  EXPECT_EQ(spawner->PoolSize("carrot"), 0u);
}

TEST_F(SpawnControllerTest, ReusedObjectIsPlacedAndActiveBeforeResetAndInitsOnce) {
  Thing& first = Spawn({1, 2});
  for (int i = 0; i < 3; ++i) {
    first.DisableObject();
    EXPECT_FALSE(first.gameObject().ActiveSelf());
    Thing& again = Spawn({5, -3});
    ASSERT_EQ(&again, &first);
  }
  EXPECT_EQ(first.inits, 1);
  // One first use and three reuses make four resets, but Init ran only when the object was built.
  EXPECT_EQ(first.resets, 4);
  EXPECT_TRUE(first.activeAtReset);
  EXPECT_EQ(first.positionAtReset, (Vec3{5, -3}));
  EXPECT_FALSE(first.disabled);
}

TEST_F(SpawnControllerTest, GameLoadedFlagReachesReset) {
  GameObject* object = spawner->SpawnPrefab("carrot", Vec3{}, true);
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(object->GetComponent<Thing>()->lastGameLoaded);
}

TEST_F(SpawnControllerTest, UnknownIdLogsAndReturnsNothing) {
  // A wrong id is no crash: the caller gets null and has to check for it.
  EXPECT_EQ(spawner->SpawnPrefab("dragon", Vec3{}, false), nullptr);
  EXPECT_TRUE(engine.log().Contains("Missing prefab with id: dragon"));
}

TEST_F(SpawnControllerTest, HandingBackAPlainObjectDeactivatesWithoutPooling) {
  GameObject& plain = engine.scene().CreateObject("Rock");
  // An object without a SpawnObject has no id to be pooled under, so it is only switched off and
  // the matter is logged.
  spawner->DisableObject(plain);
  EXPECT_FALSE(plain.ActiveSelf());
  EXPECT_EQ(spawner->PoolSize("carrot"), 0u);
  EXPECT_TRUE(engine.log().Contains("carries no SpawnObject"));
}

TEST_F(SpawnControllerTest, SpawnsAmountsInsideTheBounds) {
  const engine::Bounds bounds{{1, 1, 0}, {2, 0.5f, 0}};
  EXPECT_TRUE(spawner->SpawnPrefab("carrot", 0, bounds).empty());
  auto spawned = spawner->SpawnPrefab("carrot", 50, bounds);
  ASSERT_EQ(spawned.size(), 50u);
  for (GameObject* object : spawned) {
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(bounds.Contains(object->Position().XY()));
  }
  // With an unknown id the list still has the requested length but holds nulls, so callers must
  // check each entry and not just the size.
  auto missing = spawner->SpawnPrefab("dragon", 3, bounds);
  ASSERT_EQ(missing.size(), 3u);
  EXPECT_EQ(missing[0], nullptr);
}

TEST_F(SpawnControllerTest, DelayedHandBackWaitsInGameTimeAndStandsStillWhilePaused) {
  Thing& thing = Spawn();
  engine.Step(0.1f);
  thing.DisableObjectDelayed(1.0f);
  engine.time().timeScale = 0;
  // Two seconds of real frames pass, twice the delay, but game time stands still at scale 0.
  engine.RunFrames(120, 1.0f / 60);
  EXPECT_FALSE(thing.disabled);
  engine.time().timeScale = 1;
  // 59 frames are about 0.98 seconds, just short of the delay; two more bring it to about 1.02.
  engine.RunFrames(59, 1.0f / 60);
  EXPECT_FALSE(thing.disabled);
  engine.RunFrames(2, 1.0f / 60);
  EXPECT_TRUE(thing.disabled);
  EXPECT_EQ(thing.handBacks, 1);
}

TEST_F(SpawnControllerTest, DelayedHandBackNeverReachesTheObjectOnceReused) {
  Thing& thing = Spawn();
  engine.Step(0.1f);
  thing.DisableObjectDelayed(1.0f);
  // Handed back early while the delayed call is still pending. That call has to be dropped, or it
  // would switch off the object in the middle of its next use.
  thing.DisableObject();
  Thing& reused = Spawn();
  ASSERT_EQ(&reused, &thing);
  engine.RunFrames(120, 1.0f / 60);
  EXPECT_FALSE(reused.disabled);
  // Only the early hand-back counts; a 2 would mean the old delay had fired.
  EXPECT_EQ(reused.handBacks, 1);
}

}  // namespace
