/*
 * Follows a bee from its hive to a flower and back, and checks the links between the three when
 * the hive is removed or the game is reloaded. Hive and bee point at each other through bees and
 * beehive, bee and flower through targetFlower and targetedBy, and both ends of a link have to
 * change together. The hungry flag splits the trip: true while the bee looks for nectar, false
 * while it brings it home. Flights vary in length, so tests step frame by frame up to a limit.
 */
#include "game/creatures/bee.h"

#include <gtest/gtest.h>

#include "game/core/experience_component.h"
#include "game/creatures/pets_controller.h"
#include "game/field/flower.h"
#include "game/field/plants_controller.h"
#include "game/interaction/cursor_controller.h"
#include "game/interaction/my_cursor.h"
#include "game/items/beehive.h"
#include "game/items/item.h"
#include "game/items/items_controller.h"
#include "game/items/objects_controller.h"
#include "game/persistence/bee_save_data.h"
#include "game/persistence/save_load_controller.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

using game::Bee;
using game::Beehive;

class BeeTest : public testing_support::GameSceneFixture {
 protected:
  game::PetsController& Pets() { return Controller<game::PetsController>(); }
  game::ObjectsController& Objects() { return Controller<game::ObjectsController>(); }
  Beehive& BuildHive(int x, int y) {
    engine::GameObject* object =
        Objects().SpawnPrefab("beehive", CellCentre(x, y), engine::Rotation{}, false);
    // ASSERT_NE leaves the function with a plain return, which a function returning a reference
    // does not allow, so the failure is recorded with EXPECT_NE.
    EXPECT_NE(object, nullptr);
    return *object->GetComponent<Beehive>();
  }
  game::Flower& FlowerWithNectar(int x, int y) {
    auto* flower = Controller<game::PlantsController>()
                       .SpawnPrefab("tulip", CellCentre(x, y), engine::Rotation{}, false)
                       ->GetComponent<game::Flower>();
    EXPECT_NE(flower, nullptr);
    // Both flags are set by hand so that the flower can serve a bee at once, without waiting for
    // growth.
    flower->fullyGrown = true;
    flower->hasNectar = true;
    return *flower;
  }
  int Honey() {
    int count = 0;
    for (const auto* item : Controller<game::ItemsController>().activeItems)
      count += item->id == "honey";
    return count;
  }
};

TEST_F(BeeTest, AHiveSendsOutItsBeeWhichBringsNectarHomeForHoneyAndExperience) {
  Beehive& hive = BuildHive(10, 10);
  ASSERT_NE(hive.bees[0], nullptr) << "a new hive comes with its bee";
  Bee& bee = *hive.bees[0];
  EXPECT_EQ(bee.beehive, &hive);
  EXPECT_TRUE(bee.hungry);
  game::Flower& tulip = FlowerWithNectar(14, 10);
  auto& experience = Component<game::ExperienceComponent>("GameComponents");
  const float xp = experience.Experience();

  // It searches on its first arrival, or ten seconds after it came out at the latest.
  for (int frame = 0; frame < 60 * 11 && !bee.targetFlower; ++frame)
    Frames(1);
  ASSERT_EQ(bee.targetFlower, &tulip);
  EXPECT_EQ(tulip.targetedBy, &bee);
  for (int frame = 0; frame < 60 * 20 && tulip.hasNectar; ++frame)
    Frames(1);
  EXPECT_FALSE(tulip.hasNectar) << "taken";
  // Taking the nectar ends the claim on the tulip at once, long before the bee is home. Honey is
  // made on delivery, so there is none yet.
  EXPECT_FALSE(bee.hungry);
  EXPECT_EQ(tulip.targetedBy, nullptr);
  EXPECT_EQ(Honey(), 0);
  for (int frame = 0; frame < 60 * 20 && !bee.hungry; ++frame)
    Frames(1);
  EXPECT_EQ(Honey(), 1) << "delivered at the hive";
  EXPECT_GT(experience.Experience(), xp);
  // The loop stops in the frame in which hungry turns true again, so the bee must still be close
  // to the hive here.
  EXPECT_NEAR((bee.gameObject().Position() - hive.gameObject().Position()).Length(), 0, 0.25f);
}

TEST_F(BeeTest, WithoutNectarAnywhereAHungryBeeWanders) {
  Beehive& hive = BuildHive(10, 10);
  // Just past the ten-second search, which finds no flower. The bee has to go on wandering without
  // a target.
  Seconds(10.2f);
  EXPECT_EQ(hive.bees[0]->targetFlower, nullptr);
  EXPECT_EQ(hive.bees[0]->state, game::AIState::Wander);
}

TEST_F(BeeTest, RemovingTheHiveSendsItsBeeAwayAndFreesItsFlower) {
  Beehive& hive = BuildHive(10, 10);
  Bee& bee = *hive.bees[0];
  game::Flower& tulip = FlowerWithNectar(16, 10);
  for (int frame = 0; frame < 60 * 11 && !bee.targetFlower; ++frame)
    Frames(1);
  // The bee must hold its claim before the hive goes, or the last check would pass on a flower
  // that was never chosen.
  ASSERT_EQ(tulip.targetedBy, &bee);
  Controller<game::CursorController>().FindCursor("Remove")->unlocked = true;
  Controller<game::CursorController>().ShowCursor("Remove");
  Click(hive.gameObject().Position());
  Frames(1);
  EXPECT_TRUE(hive.disabled);
  // Only the hive is clicked. Its removal has to disable the bee, and that has to take the bee off
  // the pets list and release the tulip; a claim left behind would point at a bee out of play.
  EXPECT_TRUE(bee.disabled);
  EXPECT_TRUE(Pets().activePets.empty()) << "and it is no longer saved";
  EXPECT_EQ(tulip.targetedBy, nullptr);
}

TEST_F(BeeTest, AfterALoadTheBeeFindsItsHiveByItsCell) {
  BuildHive(6, 8);
  Seconds(1);
  Saves().Save();
  ReloadScene();
  // Two sources could produce a bee here: the saved pets and the hive, which gets one when newly
  // built. A loaded hive must leave its slot to the saved bee.
  ASSERT_EQ(Pets().activePets.size(), 1u) << "one bee, not a second one from the loaded hive";
  auto* bee = dynamic_cast<Bee*>(Pets().activePets[0]);
  ASSERT_NE(bee, nullptr);
  auto* hive = dynamic_cast<Beehive*>(Objects().GetObjectOnGridPosition({6, 8}));
  ASSERT_NE(hive, nullptr) << "the hive is built before the bee looks for it";
  EXPECT_EQ(bee->beehive, hive);
  EXPECT_EQ(hive->bees[0], bee);
}

TEST_F(BeeTest, ABeeWhoseHiveCellHoldsNoHiveLeavesPlayOnLoading) {
  Saves().saveData->pets = {std::make_shared<game::BeeSaveData>("bee", engine::Vec3{0, 0, 0},
                                                                engine::Rotation{}, true, 0, 3, 3)};
  // SaveSaveData writes the list as it stands. Save would first refill it from the pets in play,
  // of which there are none, and the entry would be gone before the reload.
  Saves().SaveSaveData();
  ReloadScene();
  EXPECT_TRUE(Pets().activePets.empty());
  Saves().Save();
  EXPECT_TRUE(Saves().saveData->pets.empty()) << "nor is it saved again";
}

}  // namespace
