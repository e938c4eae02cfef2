/*
 * Places circle and box colliders in a scene, steps the engine by its fixed delta and compares the
 * lines that trigger events wrote into each object's log. The fixture keeps the logs in a map
 * keyed by object name, so a test can read both sides of a contact. Objects are then switched off,
 * destroyed, moved or given a body, between steps or from inside a handler. Entries are expected
 * from a step, while switching something off has to report its exits within the call itself. The
 * last test leaves the logs out at first and counts contacts directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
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
using engine::Collider2D;
using engine::Engine;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;

using Lines = std::vector<std::string>;

// Writes "+Other" on entry and "-Other" on exit; may run a reaction after writing.
class TriggerLog : public Behaviour {
 public:
  explicit TriggerLog(Lines& lines) : lines_(lines) {}
  // Runs after the line is written, so the entry is on record even if the reaction destroys or
  // deactivates the object. Left empty, it is skipped.
  std::function<void(Collider2D&)> onEnter;
  std::function<void(Collider2D&)> onExit;

 protected:
  void OnTriggerEnter2D(Collider2D& other) override {
    lines_.push_back("+" + other.gameObject().Name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit2D(Collider2D& other) override {
    lines_.push_back("-" + other.gameObject().Name());
    if (onExit) onExit(other);
  }

 private:
  // Not owned: the vector has to outlive this component, which may still write exits while the
  // scene is torn down.
  Lines& lines_;
};

// Static means that the object gets no Rigidbody2D at all, not a body of a static type.
enum class Kind { Static, Kinematic, Dynamic };

class PhysicsTriggerTest : public ::testing::Test {
 protected:
  // One circle collider per object, with its log; a body unless static.
  GameObject& Make(const std::string& name, Vec2 at, Kind kind, bool trigger, float radius = 0.5f) {
    GameObject& object = engine.scene().CreateObject(name);
    object.SetPosition(at);
    if (kind != Kind::Static) {
      object.AddComponent<Rigidbody2D>(kind == Kind::Kinematic ? BodyType::Kinematic
                                                               : BodyType::Dynamic);
    }
    object.AddComponent<CircleCollider2D>(radius).SetTrigger(trigger);
    // Indexing creates the log on first use, and std::map keeps references to its elements valid
    // as other names are added, so components made earlier can go on writing. Two objects of the
    // same name would share one log.
    object.AddComponent<TriggerLog>(logs[name]);
    return object;
  }
  // Needs an object that has a TriggerLog, as those from Make do; the pointer is not checked.
  TriggerLog& LogOf(GameObject& object) { return *object.GetComponent<TriggerLog>(); }
  void Steps(int count) {
    for (int i = 0; i < count; ++i)
      engine.Step(engine::Time::kFixedDeltaTime);
  }

  // Members are destroyed in reverse order of declaration, so the map has to stay declared above
  // the engine.
  std::map<std::string, Lines> logs;  // outlives the engine, which still reports exits
  Engine engine;
};

// One value of reports covers both sides: either each object hears the other or neither hears
// anything.
struct PairCase {
  const char* what;
  Kind first;
  bool firstTrigger;
  Kind second;
  bool secondTrigger;
  bool reports;
};

// The rows follow one rule: at least one of the two is a trigger and at least one has a body.
// Which kind of body makes no difference, so two kinematic objects report too.
TEST_F(PhysicsTriggerTest, APairNeedsATriggerAndABody) {
  const std::vector<PairCase> cases = {
      {"kinematic trigger, static collider", Kind::Kinematic, true, Kind::Static, false, true},
      {"static trigger, kinematic collider", Kind::Static, true, Kind::Kinematic, false, true},
      {"kinematic trigger, kinematic collider", Kind::Kinematic, true, Kind::Kinematic, false,
       true},
      {"kinematic triggers", Kind::Kinematic, true, Kind::Kinematic, true, true},
      {"dynamic trigger, static collider", Kind::Dynamic, true, Kind::Static, false, true},
      {"static trigger, dynamic collider", Kind::Static, true, Kind::Dynamic, false, true},
      {"kinematic trigger, static trigger", Kind::Kinematic, true, Kind::Static, true, true},
      {"static trigger, static collider", Kind::Static, true, Kind::Static, false, false},
      {"static triggers", Kind::Static, true, Kind::Static, true, false},
      {"kinematic and static colliders", Kind::Kinematic, false, Kind::Static, false, false},
      {"dynamic colliders", Kind::Dynamic, false, Kind::Dynamic, false, false},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case's engine is already destroyed, so no component still refers to these
    // entries. Clearing also drops exits written during its teardown.
    logs.clear();
    Engine local;
    engine::Scene& scene = local.scene();
    auto make = [&](const std::string& name, Vec2 at, Kind kind, bool trigger) {
      GameObject& object = scene.CreateObject(name);
      object.SetPosition(at);
      if (kind != Kind::Static) {
        object.AddComponent<Rigidbody2D>(kind == Kind::Kinematic ? BodyType::Kinematic
                                                                 : BodyType::Dynamic);
      }
      object.AddComponent<CircleCollider2D>(0.5f).SetTrigger(trigger);
      object.AddComponent<TriggerLog>(logs[name]);
    };
    make("A", {0, 0}, c.first, c.firstTrigger);
    // Two radii of 0.5 at a distance of 0.3 overlap deeply, so a missing report can only come from
    // the kinds and flags, not from the geometry.
    make("B", {0.3f, 0}, c.second, c.secondTrigger);
    local.Step(engine::Time::kFixedDeltaTime);
    EXPECT_EQ(logs["A"], c.reports ? Lines{"+B"} : Lines{});
    EXPECT_EQ(logs["B"], c.reports ? Lines{"+A"} : Lines{});
  }
}

// The crow travels from x = -2 to 2 in 40 moves of 0.1. With radii of 0.25 each, the outlines meet
// at x = -0.5 and part at 0.5, which allows one entry and one exit.
TEST_F(PhysicsTriggerTest, AMovingTriggerEntersAndLeavesOnceWhereTheOutlinesMeet) {
  GameObject& crow = Make("Crow", {-2, 0}, Kind::Kinematic, true, 0.25f);
  Make("Plant", {0, 0}, Kind::Static, false, 0.25f);
  std::vector<float> where;
  LogOf(crow).onEnter = [&](Collider2D&) { where.push_back(crow.Position().x); };
  auto& body = *crow.GetComponent<Rigidbody2D>();
  for (int i = 0; i < 40; ++i) {
    // The move is only requested here; the step that follows carries it out.
    body.MovePosition(body.Position() + Vec2{0.1f, 0});
    Steps(1);
  }
  EXPECT_EQ(logs["Crow"], (Lines{"+Plant", "-Plant"}));
  EXPECT_EQ(logs["Plant"], (Lines{"+Crow", "-Crow"}));
  ASSERT_EQ(where.size(), 1u);
  // Moves of 0.1 stop near -0.5 and then near -0.4. Rounding decides which of the two first counts
  // as touching, so both are accepted, with 0.001 to spare.
  EXPECT_GE(where[0], -0.501f);  // the outlines touch at -0.5
  EXPECT_LE(where[0], -0.399f);
}

TEST_F(PhysicsTriggerTest, DeactivationEndsContactsAtOnceAndReactivationFindsThemAgain) {
  Make("Area", {0, 0}, Kind::Kinematic, true, 2);
  GameObject& plant = Make("Plant", {1, 0}, Kind::Static, false);
  Steps(1);
  ASSERT_EQ(logs["Area"], Lines{"+Plant"});

  plant.SetActive(false);
  // No step has run since SetActive, so both exits must have been delivered inside that call.
  EXPECT_EQ(logs["Area"], (Lines{"+Plant", "-Plant"}));
  EXPECT_EQ(logs["Plant"], (Lines{"+Area", "-Area"}));
  Steps(3);
  plant.SetActive(true);
  // Still two lines: the three steps while the plant was off added nothing, and reactivating it
  // reports nothing by itself. The new entry comes with the next step.
  EXPECT_EQ(logs["Area"].size(), 2u);
  Steps(1);
  EXPECT_EQ(logs["Area"], (Lines{"+Plant", "-Plant", "+Plant"}));
}

TEST_F(PhysicsTriggerTest, AnAreaLeavingPlayHearsEveryExitEvenWithItsBehavioursSwitchedOff) {
  // The log comes before the collider, so it is switched off first when the area goes.
  GameObject& area = engine.scene().CreateObject("Area");
  area.AddComponent<TriggerLog>(logs["Area"]);
  area.AddComponent<Rigidbody2D>(BodyType::Kinematic);
  // The box around the origin takes in Carrot and Tomato; Far, at (5, 5), is the control that must
  // hear nothing.
  area.AddComponent<BoxCollider2D>(Vec2{3, 3}).SetTrigger(true);
  Make("Carrot", {-1, 0}, Kind::Static, false, 0.25f);
  Make("Tomato", {1, 1}, Kind::Static, false, 0.25f);
  Make("Far", {5, 5}, Kind::Static, false, 0.25f);
  Steps(1);
  ASSERT_EQ(logs["Area"].size(), 2u);

  area.SetActive(false);
  // Skips the two entries. The assertion above guarantees they exist, without which begin() + 2
  // could pass the end.
  Lines exits(logs["Area"].begin() + 2, logs["Area"].end());
  // The order in which the two exits arrive is not part of what is checked.
  std::sort(exits.begin(), exits.end());
  EXPECT_EQ(exits, (Lines{"-Carrot", "-Tomato"}));
  EXPECT_EQ(logs["Far"], Lines{});
}

TEST_F(PhysicsTriggerTest, DestroyingAnObjectInContactReportsItsExitsBeforeItGoes) {
  Make("Area", {0, 0}, Kind::Kinematic, true, 2);
  GameObject& plant = Make("Plant", {1, 0}, Kind::Static, false);
  Steps(1);
  plant.Destroy();
  EXPECT_EQ(logs["Area"], Lines{"+Plant"});  // still there until the frame ends
  Steps(1);
  EXPECT_EQ(logs["Area"], (Lines{"+Plant", "-Plant"}));
  EXPECT_EQ(logs["Plant"], (Lines{"+Area", "-Area"}));
  // Further steps must not report the same exit a second time.
  Steps(2);
  EXPECT_EQ(logs["Area"].size(), 2u);
}

TEST_F(PhysicsTriggerTest, AHandlerDestroyingItsOwnObjectLetsTheOthersFinish) {
  Make("Left", {-0.6f, 0}, Kind::Kinematic, true);  // the two areas do not touch
  Make("Right", {0.6f, 0}, Kind::Kinematic, true);
  // The areas' centres are 1.2 apart, more than their radii's sum of 1.0. The coin is 0.6 from
  // each, less than 0.5 + 0.25, so it touches both.
  GameObject& coin = Make("Coin", {0, 0}, Kind::Static, false, 0.25f);
  int calls = 0;
  // Runs once for each area, so Destroy is called twice on the same object and the second call has
  // to be harmless.
  LogOf(coin).onEnter = [&](Collider2D&) {
    ++calls;
    coin.Destroy();
  };
  Steps(1);
  EXPECT_EQ(calls, 2);  // destruction waits for the frame's end, both entries arrive
  EXPECT_EQ(logs["Left"], (Lines{"+Coin", "-Coin"}));
  EXPECT_EQ(logs["Right"], (Lines{"+Coin", "-Coin"}));
  // The object is gone after the step, so from here on only the logs may be read, not coin.
  EXPECT_EQ(engine.scene().Find("Coin"), nullptr);
  Steps(2);
  EXPECT_EQ(logs["Left"].size(), 2u);
}

TEST_F(PhysicsTriggerTest, AHandlerSwitchingItsObjectOffMidDeliveryKeepsEveryPairInOrder) {
  Make("Left", {-0.6f, 0}, Kind::Kinematic, true);  // the two areas do not touch
  Make("Right", {0.6f, 0}, Kind::Kinematic, true);
  GameObject& coin = Make("Coin", {0, 0}, Kind::Static, false, 0.25f);
  // Unlike Destroy in the test above, SetActive takes effect at once, in the middle of delivering
  // this step's entries.
  LogOf(coin).onEnter = [&](Collider2D&) { coin.SetActive(false); };
  Steps(1);
  // The second entry was already on its way when the coin left: it still arrives, then its exit.
  EXPECT_EQ(logs["Left"], (Lines{"+Coin", "-Coin"}));
  EXPECT_EQ(logs["Right"], (Lines{"+Coin", "-Coin"}));
  // Sorts a copy, since which area is reported first is left open. That an exit follows its entry
  // is checked by the logs of the two areas.
  Lines coinLog = logs["Coin"];
  std::sort(coinLog.begin(), coinLog.end());
  EXPECT_EQ(coinLog, (Lines{"+Left", "+Right", "-Left", "-Right"}));
  // Without this the first entry after reactivation would switch the coin off again and add an
  // exit.
  LogOf(coin).onEnter = nullptr;
  coin.SetActive(true);
  Steps(1);
  EXPECT_EQ(logs["Left"], (Lines{"+Coin", "-Coin", "+Coin"}));
}

TEST_F(PhysicsTriggerTest, AHandlerSwitchingTheOtherOffStopsNothing) {
  GameObject& pet = Make("Pet", {0, 0}, Kind::Kinematic, true);
  GameObject& food = Make("Food", {0.2f, 0}, Kind::Static, false, 0.25f);
  GameObject& poop = Make("Poop", {-0.2f, 0}, Kind::Static, false, 0.25f);
  LogOf(pet).onEnter = [&](Collider2D& other) {
    other.gameObject().SetActive(false);
    LogOf(pet).SetEnabled(false);  // a disabled behaviour still hears the exits
  };
  Steps(1);
  // Two entries and two exits. The handler disables the pet's own log on the first entry, yet the
  // second still arrives and switches off the other object. Only the number is compared, because
  // the order of Food and Poop is left open.
  EXPECT_EQ(logs["Pet"].size(), 4u);
  EXPECT_EQ(logs["Food"], (Lines{"+Pet", "-Pet"}));
  EXPECT_EQ(logs["Poop"], (Lines{"+Pet", "-Pet"}));
  EXPECT_FALSE(food.ActiveSelf());
  EXPECT_FALSE(poop.ActiveSelf());
  EXPECT_FALSE(pet.GetComponent<TriggerLog>()->Enabled());
}

TEST_F(PhysicsTriggerTest, AHandlerSwitchingScenesWhileAColliderGoesOffWaitsForTheFrameEnd) {
  // The new scene builds nothing, so at the end any remaining root or collider would have to come
  // from the old one.
  engine.RegisterScene("MainMenu", [](engine::Scene&) {});
  GameObject& area = Make("Area", {0, 0}, Kind::Kinematic, true, 2);
  Make("Carrot", {1, 0}, Kind::Static, false);
  Make("Tomato", {-1, 0}, Kind::Static, false);
  Steps(1);
  for (const char* name : {"Area", "Carrot", "Tomato"}) {
    // Four exits are expected, so the same scene is requested several times during one switch-off.
    LogOf(*engine.scene().Find(name)).onExit = [&](Collider2D&) { engine.LoadScene("MainMenu"); };
  }
  // Asked while a collider is being switched off, the switch waits for the end of the next
  // frame, so every exit of that switch-off is told to objects that are all still there.
  area.GetComponent<Collider2D>()->SetEnabled(false);
  EXPECT_EQ(engine.SceneName(), "");
  size_t exits = 0;
  for (const auto& [name, lines] : logs) {
    exits += std::count_if(lines.begin(), lines.end(), [](const auto& l) { return l[0] == '-'; });
  }
  EXPECT_EQ(exits, 4u);  // both sides of both contacts
  Steps(1);
  EXPECT_EQ(engine.SceneName(), "MainMenu");
  EXPECT_TRUE(engine.scene().Roots().empty());
  EXPECT_EQ(engine.physics().ColliderCount(), 0u);
}

TEST_F(PhysicsTriggerTest, ARestingTriggerNoticesCollidersPlacedIntoAndOutOfIt) {
  GameObject& area = Make("Area", {0, 0}, Kind::Kinematic, true, 2);
  // Long enough at rest for the body to fall asleep. The assertion makes sure that what follows
  // really tests a sleeping trigger.
  Steps(100);
  ASSERT_FALSE(area.GetComponent<Rigidbody2D>()->IsAwake());

  GameObject& plant = Make("Plant", {1, 0}, Kind::Static, false, 0.25f);
  Steps(1);
  EXPECT_EQ(logs["Area"], Lines{"+Plant"});
  // Lets the area fall asleep again, so that the move below also meets a sleeping body.
  Steps(100);
  ASSERT_FALSE(area.GetComponent<Rigidbody2D>()->IsAwake());
  plant.SetPosition(Vec2{0, 1});  // moved within the area: no exit, no second entry
  Steps(5);
  EXPECT_EQ(logs["Area"], Lines{"+Plant"});
  Steps(100);
  // The centres are now 6 apart against radii of 2 + 0.25, so the contact has to end although the
  // area itself never moved.
  plant.SetPosition(Vec2{6, 0});
  Steps(1);
  EXPECT_EQ(logs["Area"], (Lines{"+Plant", "-Plant"}));
}

TEST_F(PhysicsTriggerTest, ARestingTriggerTeleportedOntoACollider) {
  GameObject& area = Make("Area", {-10, 0}, Kind::Kinematic, true);
  Make("Plant", {0, 0}, Kind::Static, false);
  Steps(100);
  ASSERT_FALSE(area.GetComponent<Rigidbody2D>()->IsAwake());
  // Moves the object through its transform rather than through the body, which is asleep; the step
  // must still find the overlap.
  area.SetPosition(Vec2{0.2f, 0});
  Steps(1);
  EXPECT_EQ(logs["Area"], Lines{"+Plant"});
}

TEST_F(PhysicsTriggerTest, ABodyAddedOrRemovedLaterCarriesItsObjectsColliders) {
  GameObject& area = engine.scene().CreateObject("Area");
  area.AddComponent<CircleCollider2D>(1.0f).SetTrigger(true);
  area.AddComponent<TriggerLog>(logs["Area"]);
  Make("Plant", {0.5f, 0}, Kind::Static, false);
  Steps(1);
  EXPECT_EQ(logs["Area"], Lines{});  // two static colliders

  // The collider was there first, so it has to be attached to the new body, which makes the pair
  // able to report.
  auto& body = area.AddComponent<Rigidbody2D>(BodyType::Kinematic);
  Steps(1);
  EXPECT_EQ(logs["Area"], Lines{"+Plant"});
  EXPECT_EQ(area.GetComponent<Collider2D>()->AttachedRigidbody(), &body);
  // Disabling only the body leaves two static colliders, so the contact ends within this call.
  body.SetEnabled(false);
  EXPECT_EQ(logs["Area"], (Lines{"+Plant", "-Plant"}));
  EXPECT_EQ(area.GetComponent<Collider2D>()->AttachedRigidbody(), nullptr);
  std::vector<Collider2D*> hits;
  // The point is 0.9 from the area's centre, inside its radius of 1, but about 1.03 from the
  // plant's, outside its radius of 0.5. The single hit is therefore the area.
  engine.physics().OverlapPointAll({0, 0.9f}, hits);
  EXPECT_EQ(hits.size(), 1u);  // still in the world, as a static collider
}

TEST_F(PhysicsTriggerTest, ChangingTheTriggerFlagStartsContactsAfresh) {
  GameObject& area = Make("Area", {0, 0}, Kind::Kinematic, false);
  Make("Plant", {0.5f, 0}, Kind::Static, false);
  Steps(1);
  EXPECT_EQ(logs["Area"], Lines{});
  area.GetComponent<Collider2D>()->SetTrigger(true);
  Steps(1);
  // Clearing the flag ends the trigger contact during the call; no step runs before the check.
  area.GetComponent<Collider2D>()->SetTrigger(false);
  EXPECT_EQ(logs["Area"], (Lines{"+Plant", "-Plant"}));
}

TEST_F(PhysicsTriggerTest, EachColliderOfAnObjectMakesItsOwnContact) {
  Make("Area", {0, 0}, Kind::Kinematic, true, 2);
  GameObject& scarecrow = Make("Scarecrow", {1, 0}, Kind::Static, false, 0.25f);
  scarecrow.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
  Steps(1);
  // Both colliders belong to one object, so the two contacts write the same line.
  EXPECT_EQ(logs["Area"], (Lines{"+Scarecrow", "+Scarecrow"}));
  scarecrow.SetActive(false);
  EXPECT_EQ(logs["Area"].size(), 4u);
}

TEST_F(PhysicsTriggerTest, TriggersStayQuietWhileTheGameIsPaused) {
  Make("Area", {0, 0}, Kind::Kinematic, true, 2);
  // Frames still run with a scale of 0, but the plant's entry has to wait until game time moves
  // again.
  engine.time().timeScale = 0;
  Make("Plant", {1, 0}, Kind::Static, false);
  Steps(5);
  EXPECT_EQ(logs["Area"], Lines{});
  engine.time().timeScale = 1;
  Steps(1);
  EXPECT_EQ(logs["Area"], Lines{"+Plant"});
}

}  // namespace

namespace {

// Triggers whose objects have nobody listening (a field of plants under a flock of crows) make
// no contacts once each has had its first; a listener that joins later still hears what it
// lies over.
TEST(PhysicsTriggerFilterTest, TriggersNobodyHearsMakeNoContactsUntilSomeoneListens) {
  Engine engine;
  // Gives the objects no TriggerLog, so that nobody is listening.
  auto make = [&engine](const std::string& name, Vec2 at, bool moving) -> GameObject& {
    GameObject& object = engine.scene().CreateObject(name);
    object.SetPosition(at);
    if (moving) object.AddComponent<Rigidbody2D>(BodyType::Kinematic);
    object.AddComponent<CircleCollider2D>(0.5f).SetTrigger(true);
    return object;
  };
  auto steps = [&engine](int count) {
    for (int i = 0; i < count; ++i)
      engine.Step(engine::Time::kFixedDeltaTime);
  };
  GameObject& plant = make("Plant", {0, 0}, false);
  GameObject& crow = make("Crow", {0, 0}, true);
  steps(2);
  EXPECT_EQ(engine.physics().ContactCount(), 1u) << "a first contact, to learn nobody hears it";
  crow.SetPosition({5, 0});
  steps(2);
  crow.SetPosition({0, 0});
  steps(2);
  EXPECT_EQ(engine.physics().ContactCount(), 0u) << "nobody heard the first: none again";

  Lines heard;
  // The crow already lies over the plant and does not move, so the entry has to come from the
  // arrival of the listener alone.
  plant.AddComponent<TriggerLog>(heard);
  steps(2);
  EXPECT_EQ(heard, Lines{"+Crow"});
  // Also ends the contact before heard goes out of scope: it is declared after the engine and so
  // is destroyed first.
  crow.SetPosition({5, 0});
  steps(2);
  EXPECT_EQ(heard, (Lines{"+Crow", "-Crow"}));
}

}  // namespace
