/*
 * Builds, removes, saves and restores the objects a player can put on the field, using tool
 * presses in the real scene. An object is chosen first, then the hammer places it on a cell and
 * takes its price, and the remove tool gives the price back. Objects and plants compete for the
 * same cells, and fences also depend on their neighbours, so many tests look at a cell from both
 * sides. The last tests feed the restore with bad data and check its place in the start order.
 */
#include "game/items/objects_controller.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "game/content/data_controller.h"
#include "game/core/money_component.h"
#include "game/core/start_order.h"
#include "game/field/plants_controller.h"
#include "game/interaction/cursor_controller.h"
#include "game/interaction/my_cursor.h"
#include "game/items/fence.h"
#include "game/items/sign.h"
#include "game/items/world_object.h"
#include "game/persistence/save_load_controller.h"
#include "game/persistence/sign_save_data.h"
#include "game/presentation/labels/labels_controller.h"
#include "game/scenes/game_scene_builder.h"
#include "tests/game/support/game_scene_fixture.h"
#include "tests/game/support/test_content.h"

namespace {

using engine::Vec3;
using game::CursorType;
using game::Fence;
using game::LabelsController;

// The real game scene on a new farm: 100 coins, the open soil is cells 10 to 13 each way.
class ObjectsControllerTest : public testing_support::GameSceneFixture {
 protected:
  game::ObjectsController& Objects() { return Controller<game::ObjectsController>(); }
  game::PlantsController& Plants() { return Controller<game::PlantsController>(); }
  game::MoneyComponent& Money() { return Component<game::MoneyComponent>("GameComponents"); }
  // Null when the cell holds no object, which the tests use to show that nothing was built or that
  // a removal worked.
  game::WorldObject* At(int x, int y) { return Objects().GetObjectOnGridPosition({x, y}); }
  // Also null when the cell holds some other object, since a failed dynamic_cast of a pointer
  // gives null.
  Fence* FenceAt(int x, int y) { return dynamic_cast<Fence*>(At(x, y)); }

  // Takes a tool in hand as the player would, unlocked whatever the level.
  void Take(CursorType type) {
    auto& cursors = Controller<game::CursorController>();
    for (game::MyCursor* cursor : cursors.cursors) {
      if (cursor->type == type) cursor->unlocked = true;
    }
    // The cursor is shown by its name, so the type is turned into text here. Unlocking comes
    // first, because the tools of higher levels are still locked on a new farm.
    cursors.ShowCursor(game::MyCursor::TypeName(type));
  }
  // Does not check the outcome, so tests use it for builds that must be refused as well. The
  // selection is made before the press, because the press acts on whatever is chosen at that
  // moment.
  void Build(const std::string& id, int x, int y) {
    Objects().SetNextObject(id);
    Take(CursorType::Hammer);
    Click(CellCentre(x, y));
    Frames(1);
  }
  // Leaves the remove tool in hand, so a test that builds or plants afterwards has to take its
  // tool again.
  void RemoveAt(int x, int y) {
    Take(CursorType::Remove);
    Click(CellCentre(x, y));
    Frames(1);
  }
};

TEST_F(ObjectsControllerTest, AHammerPressBuysTheSelectionAndKeepsItForTheNext) {
  Build("fence", 10, 10);
  ASSERT_NE(At(10, 10), nullptr);
  EXPECT_EQ(At(10, 10)->id, "fence");
  EXPECT_EQ(At(10, 10)->gameObject().Position(), CellCentre(10, 10));
  // A fence costs 5: 100 becomes 95, and the label shows the change with its sign.
  EXPECT_EQ(Money().GetMoney(), 95u);
  EXPECT_EQ(Controller<LabelsController>().LastLabel(LabelsController::Kind::Coin)->text, "-5");

  // Still chosen: the next press builds another, and so on while the money lasts.
  ASSERT_NE(Objects().nextObject, nullptr);
  // Neither the selection nor the tool is set again, so this press relies on both having outlasted
  // the first build. It takes 95 to 90.
  Click(CellCentre(12, 10));
  Frames(1);
  EXPECT_NE(At(12, 10), nullptr);
  EXPECT_EQ(Money().GetMoney(), 90u);
  EXPECT_EQ(Objects().activeObjects.size(), 2u);
}

TEST_F(ObjectsControllerTest, AHeldPressBuildsOneObjectOnly) {
  Objects().SetNextObject("fence");
  Take(CursorType::Hammer);
  MoveTo(CellCentre(10, 10));
  Press();
  Frames(2);
  // The button is still down while the pointer crosses to a free cell that could take a fence, and
  // the coins would allow a second one. Only a new press may build again.
  MoveTo(CellCentre(11, 10));
  Frames(3);
  Release();
  Frames(1);
  EXPECT_EQ(Objects().activeObjects.size(), 1u);
  EXPECT_EQ(Money().GetMoney(), 95u);
}

TEST_F(ObjectsControllerTest, NothingIsBuiltOrChargedWhereOrWhenItCannotBe) {
  // The set-up fills three cells with a plant, a weed and a sign, each of which has to block
  // building in its own way.
  ASSERT_NE(Plants().SpawnPrefab(CellCentre(10, 10)), nullptr);
  Plants().SpawnWeed({12, 12});
  // A press would pull the weed first (any tool does) and then build on the freed cell.
  EXPECT_FALSE(Objects().CanSpawnAtPosition(CellCentre(12, 12))) << "a weed";
  // The sign is the one object that exists from here on, so a count of 1 after each case means
  // that nothing was added.
  Build("sign", 11, 11);
  // Read after the set-up, so the cases are measured against the balance that it left, whatever it
  // cost.
  const uint64_t before = Money().GetMoney();
  struct Case {
    const char* what;
    const char* object;
    Vec3 where;
  };
  for (const Case& c : {Case{"a planted cell", "fence", CellCentre(10, 10)},
                        Case{"another object", "fence", CellCentre(11, 11)},
                        Case{"grass", "fence", CellCentre(3, 3)},
                        Case{"outside the field", "fence", Vec3{0.2f, 40, 0}},
                        Case{"no selection", "", CellCentre(13, 13)},
                        Case{"an unknown object", "castle", CellCentre(13, 13)}}) {
    Objects().SetNextObject(c.object);
    Take(CursorType::Hammer);
    Click(c.where);
    Frames(1);
    EXPECT_EQ(Money().GetMoney(), before) << c.what;
    EXPECT_EQ(Objects().activeObjects.size(), 1u) << c.what;
  }
  // Short of the price: nothing, and not a coin less.
  Money().ReduceMoney(static_cast<int32_t>(Money().GetMoney() - 4));
  Build("fence", 13, 13);
  EXPECT_EQ(At(13, 13), nullptr);
  EXPECT_EQ(Money().GetMoney(), 4u);
}

TEST_F(ObjectsControllerTest, NoPlantGoesOnAnObjectsCellUntilTheObjectIsRemoved) {
  Build("sign", 10, 12);
  EXPECT_FALSE(Plants().CanSpawnAtPosition(CellCentre(10, 12)));
  Take(CursorType::Shovel);
  // The press goes through the normal path of the shovel, so the cell is checked there too and not
  // just in the direct question above.
  Click(CellCentre(10, 12));
  Frames(1);
  EXPECT_EQ(Plants().GetPlantOnGrid({10, 12}), nullptr);

  // A full refund, and the cell is free again.
  const uint64_t before = Money().GetMoney();
  // The sign cost 10 and all of it comes back, so removing and building again costs the player
  // nothing.
  RemoveAt(10, 12);
  EXPECT_EQ(At(10, 12), nullptr);
  EXPECT_EQ(Money().GetMoney(), before + 10);
  EXPECT_EQ(Controller<LabelsController>().LastLabel(LabelsController::Kind::Coin)->text, "10");
  EXPECT_TRUE(Plants().CanSpawnAtPosition(CellCentre(10, 12)));
  EXPECT_TRUE(Objects().CanSpawnAtPosition(CellCentre(10, 12)));
}

TEST_F(ObjectsControllerTest, HoveringWithTheRemoveToolLeavesTheObject) {
  Build("fence", 10, 10);
  Take(CursorType::Remove);
  MoveTo(CellCentre(10, 10));
  // Hovering makes a tool act on arrival and again after each second, so three seconds would give
  // the remove tool several chances. It has to wait for a press.
  Seconds(3);
  EXPECT_NE(At(10, 10), nullptr);
}

// Fence masks: 1 north + 2 east + 4 south + 8 west.
struct FenceLayout {
  const char* name;
  std::vector<engine::Vec2Int> fences;
  // A mask adds up the sides on which a fence stands: one with neighbours to the east and west has
  // 2 + 8 = 10.
  std::vector<int> masks;  // of each fence, in build order
  // Removing the fence at this index leaves the others with these masks.
  size_t removed;
  // Has one entry fewer than the fences, because the removed one is left out and the rest keep
  // their build order.
  std::vector<int> masksAfter;
};

// Googletest finds this overload by its name and uses it to print the parameter, so a failure
// shows the layout's name and not the raw bytes.
void PrintTo(const FenceLayout& layout, std::ostream* out) {
  *out << layout.name;
}

// The parameter comes in through WithParamInterface because the fixture already is a googletest
// Test. TestWithParam would bring in that base a second time.
class FenceLinkTest : public ObjectsControllerTest,
                      public ::testing::WithParamInterface<FenceLayout> {};

TEST_P(FenceLinkTest, LinksBothSidesWhenANeighbourIsBuiltAndWhenItGoes) {
  const FenceLayout& layout = GetParam();
  Money().AddMoney(int32_t{1000});
  // All fences are built before any mask is read. The early ones had no neighbours when they were
  // placed, so their masks are right only if each later build updated them too.
  for (const auto& cell : layout.fences)
    Build("fence", cell.x, cell.y);
  for (size_t i = 0; i < layout.fences.size(); ++i) {
    Fence* fence = FenceAt(layout.fences[i].x, layout.fences[i].y);
    ASSERT_NE(fence, nullptr) << i;
    EXPECT_EQ(fence->Mask(), layout.masks[i]) << "fence " << i;
    // The mask and the picture are checked apart, as a mask could be right while the renderer
    // still shows the old piece.
    EXPECT_EQ(fence->baseRenderer->Sprite(), fence->SpriteFor(layout.masks[i])) << i;
  }
  const engine::Vec2Int gone = layout.fences[layout.removed];
  RemoveAt(gone.x, gone.y);
  ASSERT_EQ(At(gone.x, gone.y), nullptr);
  // Counts the remaining fences separately from i, since masksAfter has no entry for the removed
  // one. In Line with index 1 removed, fence 2 is compared with entry 1.
  size_t next = 0;
  for (size_t i = 0; i < layout.fences.size(); ++i) {
    if (i == layout.removed) continue;
    EXPECT_EQ(FenceAt(layout.fences[i].x, layout.fences[i].y)->Mask(), layout.masksAfter[next++])
        << "fence " << i << " after the removal";
  }
}

// North is the higher y. In Corner, 10,10 has a fence to the east and one to the north, 2 + 1 = 3,
// and when the northern one goes 2 is left. In Cross the centre has all four, 1 + 2 + 4 + 8 = 15,
// and each arm has just the centre, so all arms fall to 0 without it. The last argument names each
// test, and googletest requires such names to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Layouts, FenceLinkTest,
    ::testing::Values(
        // West to east; the middle one goes.
        FenceLayout{"Line", {{10, 11}, {11, 11}, {12, 11}}, {2, 10, 8}, 1, {0, 0}},
        // A east of B... then C north of A: A joins north and east, C south.
        FenceLayout{"Corner", {{10, 10}, {11, 10}, {10, 11}}, {3, 8, 4}, 2, {2, 8}},
        FenceLayout{"Cross",
                    {{11, 11}, {11, 12}, {12, 11}, {11, 10}, {10, 11}},
                    {15, 4, 8, 1, 2},
                    0,
                    {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectsControllerTest, EveryLinkMaskShowsItsOwnPiece) {
  Build("fence", 10, 10);
  Fence* fence = FenceAt(10, 10);
  ASSERT_NE(fence, nullptr);
  // Several masks share a picture. Links along one line look like the full line: 2, 8 and 10 run
  // east and west and use fence10, while 1, 4 and 5 run north and south and use fence5. A fence on
  // its own, mask 0, uses fence10 as well. SpriteFor depends on the mask passed in, so one fence
  // is enough to ask for all sixteen.
  const std::vector<std::pair<int, std::string>> pieces = {
      {0, "fence10"},  {1, "fence5"},   {2, "fence10"},  {3, "fence3"},
      {4, "fence5"},   {5, "fence5"},   {6, "fence6"},   {7, "fence7"},
      {8, "fence10"},  {9, "fence9"},   {10, "fence10"}, {11, "fence11"},
      {12, "fence12"}, {13, "fence13"}, {14, "fence14"}, {15, "fence15"}};
  for (const auto& [mask, sprite] : pieces)
    EXPECT_EQ(fence->SpriteFor(mask), sprite) << mask;
}

TEST_F(ObjectsControllerTest, ASignStepsThroughThePlantsWithTheHandAndWraps) {
  Build("sign", 10, 10);
  auto* sign = dynamic_cast<game::Sign*>(At(10, 10));
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->currentPlant, 0);
  // A different tool is tried first, while the sign still stands at 0, so a step caused by it
  // would be seen.
  Take(CursorType::WateringCan);
  Click(CellCentre(10, 10));
  Frames(1);
  EXPECT_EQ(sign->currentPlant, 0) << "only the hand turns the sign";

  Take(CursorType::Hand);
  const auto& plants = sign->dataController->plantData;
  for (size_t step = 1; step <= plants.size(); ++step) {
    Click(CellCentre(10, 10));
    Frames(1);
    // With n plants, step n gives n % n = 0, so the last click has to bring the sign back to the
    // first plant.
    const size_t expected = step % plants.size();
    EXPECT_EQ(sign->currentPlant, static_cast<int>(expected));
    EXPECT_EQ(sign->iconImage->Sprite(), sign->dataController->GetIcon(plants[expected]->id));
  }
}

TEST_F(ObjectsControllerTest, ObjectsComeBackFromTheSaveAsTheyWere) {
  Money().AddMoney(int32_t{1000});
  // Three fences in a corner, with the sign and the sprinkler apart from them, so that the
  // restored masks can come from the fences alone.
  Build("fence", 10, 12);
  Build("fence", 11, 12);
  Build("fence", 11, 13);
  Build("sign", 13, 12);
  Build("sprinkler", 13, 10);
  Take(CursorType::Hand);
  // Two clicks turn the sign to plant 2, which tells a restored sign from a new one at 0.
  Click(CellCentre(13, 12));
  Click(CellCentre(13, 12));
  Frames(1);
  const uint64_t money = Money().GetMoney();
  Saves().Save();

  ReloadScene();
  ASSERT_EQ(Objects().activeObjects.size(), 5u);
  // The middle fence has one to the north and one to the west, 1 + 8, and the other two each see
  // just that one. Fences restored early in the list get these masks only if later ones link back
  // to them, as when building.
  EXPECT_EQ(FenceAt(10, 12)->Mask(), 2);
  EXPECT_EQ(FenceAt(11, 12)->Mask(), 1 + 8);
  EXPECT_EQ(FenceAt(11, 13)->Mask(), 4);
  auto* sign = dynamic_cast<game::Sign*>(At(13, 12));
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->currentPlant, 2);
  EXPECT_EQ(sign->iconImage->Sprite(),
            sign->dataController->GetIcon(sign->dataController->plantData[2]->id));
  EXPECT_EQ(At(13, 10)->id, "sprinkler");
  EXPECT_EQ(Money().GetMoney(), money) << "restoring charges nothing";
  EXPECT_FALSE(Plants().CanSpawnAtPosition(CellCentre(13, 10)));
}

TEST_F(ObjectsControllerTest, BadSavedObjectsAreSkippedAndTheRestLoads) {
  // The list is written straight into the save data, because these entries could not be made by
  // playing.
  auto& objects = Saves().saveData->objects;
  const Vec3 good = CellCentre(10, 10);
  // Comparisons with NaN are false, so a check that only asks whether a position is too small or
  // too large would let it through.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The order matters. The unknown castle must not take the good cell, so the sign can still have
  // it, and the fence at the end then finds the cell taken. The huge 1e30 stands for a value that
  // does not fit an integer cell index, where the conversion is undefined in C++, so it has to be
  // refused before it is turned into a cell.
  objects = {std::make_shared<game::ObjectSaveData>("castle", good, engine::Rotation{}),
             std::make_shared<game::ObjectSaveData>("fence", Vec3{nan, 0, 0}, engine::Rotation{}),
             std::make_shared<game::ObjectSaveData>("fence", Vec3{1e30f, 2, 0}, engine::Rotation{}),
             std::make_shared<game::ObjectSaveData>("fence", Vec3{40, 0, 0}, engine::Rotation{}),
             std::make_shared<game::SignSaveData>("sign", good, engine::Rotation{}, 999),
             std::make_shared<game::ObjectSaveData>("fence", good, engine::Rotation{})};
  // Marks the data as an existing farm, so that the scene restores it and does not begin a new
  // one.
  Saves().saveData->newSave = false;
  engine.LoadScene("Game");
  Frames(1);
  ASSERT_EQ(Objects().activeObjects.size(), 1u);
  // The cast also tells which of the two objects saved for this cell won: the sign that came
  // first, not the fence after it.
  auto* sign = dynamic_cast<game::Sign*>(At(10, 10));
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->currentPlant, 0) << "a plant the content does not have falls back to the first";
  // Positions are checked as the save is read; what is left is the objects' own to refuse.
  for (const char* line : {"Saved object \"castle\" skipped: no such object",
                           "objects[1] \"fence\" at (nan, 0) is off the field; skipped",
                           "objects[2] \"fence\" at (1e+30, 2) is off the field; skipped",
                           "objects[3] \"fence\" at (40, 0) is off the field; skipped",
                           "Saved object \"fence\" skipped: its cell is taken"})
    EXPECT_TRUE(engine.log().Contains(line)) << line;
}

// Bees find their hive by its cell on their first frame: built objects are restored before.
class HiveLookup : public engine::Behaviour {
 public:
  // Gives the probe the place that pets have in the start order, which is what the test is about.
  // The moment at which the object is created must not decide the result.
  HiveLookup() { SetStartOrder(game::start_order::kPets); }
  engine::Vec2Int cell;
  // Stays null when the cell is still empty at the time of Start, which is how a restore that
  // comes too late would show.
  game::WorldObject* found = nullptr;

 protected:
  void Start() override {
    found = scene()
                .Find("GameController")
                ->GetComponent<game::ObjectsController>()
                ->GetObjectOnGridPosition(cell);
  }
};

TEST_F(ObjectsControllerTest, ABeehiveIsBackBeforeItsBeeLooksForIt) {
  Money().AddMoney(int32_t{1000});
  Build("beehive", 12, 10);
  Saves().Save();
  // This test does not go through ReloadScene, so it reads the save back itself before the custom
  // scene is loaded.
  Saves().Load();
  engine.RegisterScene("Game with a bee", [this](engine::Scene& scene) {
    game::GameSceneBuilder::Build(
        scene, {testing_support::TestContent(), testing_support::TestTemplates()});
    // Made after the controllers but started by its order alone, as the pets are.
    auto& bee = scene.CreateObject("Bee").AddComponent<HiveLookup>();
    // Set after AddComponent and still in time, because Start runs with the first frame and not
    // when the component is added.
    bee.cell = {12, 10};
  });
  engine.LoadScene("Game with a bee");
  // One frame is enough for both the restore and the lookup, and it must be a single one, since
  // both have to happen in the scene's first frame in the right order.
  Frames(1);
  auto* bee = engine.scene().Find("Bee")->GetComponent<HiveLookup>();
  ASSERT_NE(bee->found, nullptr);
  EXPECT_EQ(bee->found->id, "beehive");
}

}  // namespace
