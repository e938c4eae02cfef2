/*
 * Runs an engine with small behaviours and checks when their callbacks come and what the scene
 * holds afterwards. A scene is registered as a function that builds it; LoadScene between frames
 * builds it at once, while a load asked for during a callback waits for the end of the frame. Step
 * runs one frame, in which new behaviours get Start before their first Update. Recorders share one
 * journal by reference, so a test clears it to look at just the calls that follow. Other tests
 * cover fixed steps, lookup by path and transforms.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

using engine::Behaviour;
using engine::Engine;
using engine::GameObject;

// Writes every step it gets into a shared journal, tagged with its name.
class Recorder : public Behaviour {
 public:
  Recorder(std::vector<std::string>& journal, std::string tag, int startOrder = 0)
      : journal_(journal), tag_(std::move(tag)) {
    // Set while constructing, so the order is known before the engine first sorts this behaviour
    // for Start.
    SetStartOrder(startOrder);
  }

 protected:
  void Awake() override { journal_.push_back(tag_ + ".Awake"); }
  void OnEnable() override { journal_.push_back(tag_ + ".OnEnable"); }
  void Start() override { journal_.push_back(tag_ + ".Start"); }
  void Update() override { journal_.push_back(tag_ + ".Update"); }
  void OnDisable() override { journal_.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { journal_.push_back(tag_ + ".OnDestroy"); }

 private:
  // A reference, so that entries of several recorders interleave in one list. The vector must
  // outlive each recorder.
  std::vector<std::string>& journal_;
  std::string tag_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // outlives the engine, which still reports OnDestroy
  // Members are destroyed in reverse order of declaration. Standing last, the engine goes first
  // and its OnDestroy calls still find a live journal.
  Engine engine;
};

TEST_F(LifecycleTest, EveryAwakeOfABuildRunsBeforeAnyStart) {
  engine.RegisterScene("Game", [&](engine::Scene& scene) {
    scene.CreateObject("A").AddComponent<Recorder>(journal, "a");
    scene.CreateObject("B").AddComponent<Recorder>(journal, "b");
  });
  engine.LoadScene("Game");
  engine.Step(0.1f);
  // OnEnable follows its own Awake directly, but Start runs for both behaviours before either gets
  // Update. That lets a Start rely on what another object set up in Awake.
  const std::vector<std::string> expected = {"a.Awake", "a.OnEnable", "b.Awake",  "b.OnEnable",
                                             "a.Start", "b.Start",    "a.Update", "b.Update"};
  EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, StartOrderPutsLowerNumbersFirst) {
  engine.RegisterScene("Game", [&](engine::Scene& scene) {
    // The object with the higher number is created first, so plain creation order would fail this
    // test.
    scene.CreateObject("Plants").AddComponent<Recorder>(journal, "plants", 10);
    scene.CreateObject("Grid").AddComponent<Recorder>(journal, "grid", -10);
  });
  engine.LoadScene("Game");
  // Awake and OnEnable were already logged by the load. Dropping them makes entry 0 the first
  // Start.
  journal.clear();
  engine.Step(0.1f);
  ASSERT_GE(journal.size(), 2u);
  EXPECT_EQ(journal[0], "grid.Start");
  EXPECT_EQ(journal[1], "plants.Start");
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
  GameObject& panel = engine.scene().CreateObject("Panel");
  // Switched off before the component is added, so the recorder is at no moment on an active
  // object.
  panel.SetActive(false);
  panel.AddComponent<Recorder>(journal, "panel");
  engine.Step(0.1f);
  EXPECT_TRUE(journal.empty());
  panel.SetActive(true);
  engine.Step(0.1f);
  // The journal is read after SetActive and Step together, so the order of the four calls is fixed
  // here, but not which of them SetActive makes itself.
  const std::vector<std::string> expected = {"panel.Awake", "panel.OnEnable", "panel.Start",
                                             "panel.Update"};
  EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndDestroyWaitsForFrameEnd) {
  GameObject& root = engine.scene().CreateObject("Root");
  // Root has no recorder of its own. An entry can come only from the change being passed down to
  // the child.
  root.CreateChild("Child").AddComponent<Recorder>(journal, "child");
  engine.Step(0.1f);
  journal.clear();
  root.SetActive(false);
  EXPECT_EQ(journal, std::vector<std::string>{"child.OnDisable"});
  root.SetActive(true);
  // Reactivating logs calls too. With those dropped, an empty journal after Destroy shows that
  // nothing was torn down yet.
  journal.clear();
  root.Destroy();
  EXPECT_TRUE(journal.empty());
  engine.Step(0.1f);
  // Just the last entry is compared, which leaves room for other calls during the frame before
  // OnDestroy.
  EXPECT_EQ(journal.back(), "child.OnDestroy");
  EXPECT_EQ(engine.scene().Find("Root"), nullptr);
}

TEST_F(LifecycleTest, SceneSwitchKeepsPersistentObjects) {
  engine.RegisterScene("Menu", [&](engine::Scene& scene) {
    GameObject& keeper = scene.CreateObject("SaveLoad");
    // Marks this one object to outlive the switch. MenuOnly, built beside it without the mark,
    // shows that the rest of the old scene does go.
    keeper.DontDestroyOnLoad();
    scene.CreateObject("MenuOnly");
  });
  engine.RegisterScene("Game", [&](engine::Scene& scene) { scene.CreateObject("GameOnly"); });
  engine.LoadScene("Menu");
  engine.LoadScene("Game");
  EXPECT_NE(engine.scene().Find("SaveLoad"), nullptr);
  EXPECT_EQ(engine.scene().Find("MenuOnly"), nullptr);
  EXPECT_NE(engine.scene().Find("GameOnly"), nullptr);
  EXPECT_EQ(engine.SceneName(), "Game");
}

// Spawns a child in its first update, as a game spawns pickups.
class Spawner : public Behaviour {
 protected:
  void Update() override {
    // Without the flag each frame would add another child.
    if (!spawned_) gameObject().CreateChild("Spawned");
    spawned_ = true;
  }

 private:
  bool spawned_ = false;
};

// Asks for another scene in its first update, as a menu button does.
class SceneSwitcher : public Behaviour {
 public:
  explicit SceneSwitcher(std::string next) : next_(std::move(next)) {}

 protected:
  void Update() override {
    // During a frame the load is put off, so this object is still alive when the next line writes
    // asked_.
    if (!asked_) engine().LoadScene(next_);
    asked_ = true;
  }

 private:
  std::string next_;
  bool asked_ = false;
};

TEST_F(LifecycleTest, ASwitchedSceneIsNotReadyToShowUntilItsFirstFrameRan) {
  engine.RegisterScene(
      "Menu", [&](engine::Scene& scene) { scene.CreateObject("Menu").AddComponent<Spawner>(); });
  engine.RegisterScene("Game", [&](engine::Scene& scene) {
    scene.CreateObject("Field").AddComponent<Recorder>(journal, "field");
  });
  engine.LoadScene("Menu");  // between frames: at once
  EXPECT_TRUE(engine.SceneAwaitingFirstFrame());
  engine.Step(0.1f);
  // Objects made during a frame do not hold the picture back.
  ASSERT_NE(engine.scene().Find("Menu/Spawned"), nullptr);
  EXPECT_FALSE(engine.SceneAwaitingFirstFrame());

  engine.scene().Find("Menu")->AddComponent<SceneSwitcher>("Game");
  engine.Step(0.1f);  // the switch comes at the end of this frame
  EXPECT_EQ(engine.SceneName(), "Game");
  EXPECT_TRUE(engine.SceneAwaitingFirstFrame());
  // The new scene is built by now, but its first frame is still to come, so Start has not run.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "field.Start"), 0);
  engine.Step(0.1f);
  EXPECT_FALSE(engine.SceneAwaitingFirstFrame());
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "field.Start"), 1);
}

TEST_F(LifecycleTest, FixedStepsFollowAccumulatedGameTime) {
  struct Physics : Behaviour {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  auto& physics = engine.scene().CreateObject("P").AddComponent<Physics>();
  // A frame of 0.015 s is shorter than one fixed step, so the remainder must carry over between
  // frames. Starting from zero each frame would give no steps; 0.15 / 0.02 is 7.5, and half a step
  // stays over.
  engine.RunFrames(10, 0.015f);  // 0.15 s of game time: 7 whole steps of 0.02 s
  EXPECT_EQ(physics.steps, 7);
  // With game time standing still, the 0.01 s left over must not grow into an eighth step.
  engine.time().timeScale = 0;
  engine.RunFrames(10, 0.015f);
  EXPECT_EQ(physics.steps, 7);
}

TEST_F(LifecycleTest, FindsObjectsByPathAndName) {
  GameObject& canvas = engine.scene().CreateObject("Canvas");
  GameObject& content =
      canvas.CreateChild("Scroll View").CreateChild("Viewport").CreateChild("Content");
  EXPECT_EQ(engine.scene().Find("Canvas/Scroll View/Viewport/Content"), &content);
  // A bare name is found at depth, without its parents. The path above starts at a top object, and
  // the one below is relative to canvas.
  EXPECT_EQ(engine.scene().Find("Content"), &content);
  EXPECT_EQ(canvas.Find("Scroll View/Viewport/Content"), &content);
  EXPECT_EQ(canvas.Find("Scroll View/Nope"), nullptr);
  EXPECT_EQ(content.Path(), "Canvas/Scroll View/Viewport/Content");
}

TEST_F(LifecycleTest, ChildTransformFollowsParent) {
  GameObject& parent = engine.scene().CreateObject("Parent");
  parent.SetPosition({10, 0, 0});
  parent.SetRotation({90});
  GameObject& child = parent.CreateChild("Child");
  child.SetLocalPosition({1, 0, 0});
  // Turning (1, 0) by 90 degrees gives (0, 1), and the parent's position makes it (10, 1). The
  // tolerance allows for rounding in the rotation.
  EXPECT_NEAR(child.Position().x, 10, 1e-5);
  EXPECT_NEAR(child.Position().y, 1, 1e-5);
  // Detaching keeps the place in the world: the child stays at (10, 1) and does not jump to its
  // local (1, 0).
  child.SetParent(nullptr);
  EXPECT_NEAR(child.Position().x, 10, 1e-5);
  EXPECT_NEAR(child.Position().y, 1, 1e-5);
}

}  // namespace

namespace {

// A scene switch asked from OnDisable while the tree is being switched off must not free the
// objects that are still being walked.
TEST(SceneSwitchTest, LoadAskedFromOnDisableBetweenFramesWaitsForTheFrameEnd) {
  engine::Engine engine;
  struct Leaver : engine::Behaviour {
    void OnDisable() override { engine().LoadScene("Menu"); }
  };
  engine.RegisterScene("Menu", [](engine::Scene& scene) { scene.CreateObject("MenuRoot"); });
  engine::GameObject& root = engine.scene().CreateObject("Root");
  root.CreateChild("A").AddComponent<Leaver>();
  root.CreateChild("B").AddComponent<Leaver>();
  // A asks for the switch while B is still to be visited, and B then asks again. Both requests
  // must end in one built Menu.
  root.SetActive(false);
  EXPECT_NE(engine.scene().Find("Root"), nullptr);
  engine.Step(0.1f);
  EXPECT_EQ(engine.scene().Find("Root"), nullptr);
  EXPECT_NE(engine.scene().Find("MenuRoot"), nullptr);
}

}  // namespace
