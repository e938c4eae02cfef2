/*
 * Puts farmers into a game scene with crops and weeds on known cells, and checks what they aim
 * for, what they do to it and when they give it up. The targeting tests hire a farmer with a fixed
 * job and call FindNewTarget themselves, so targetPlant and state can be read before time moves
 * on. Seconds then runs the scene through the walk and the work. The save test goes through a
 * scene reload instead and finds its farmers again in activeFarmers.
 */
#include "game/creatures/farmer.h"

#include <gtest/gtest.h>

#include "game/creatures/farmers_controller.h"
#include "game/field/plant.h"
#include "game/field/plants_controller.h"
#include "game/field/weed.h"
#include "game/persistence/save_load_controller.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

using game::Farmer;
using game::FarmerState;
using game::Plant;

class FarmerTest : public testing_support::GameSceneFixture {
 protected:
  game::PlantsController& Plants() { return Controller<game::PlantsController>(); }
  game::FarmersController& Farmers() { return Controller<game::FarmersController>(); }
  Farmer& Hire(engine::Vec3 at, FarmerState job) {
    engine::GameObject* object = Farmers().SpawnPrefab("farmer", at, engine::Rotation{}, false);
    EXPECT_NE(object, nullptr);
    auto& farmer = *object->GetComponent<Farmer>();
    farmer.ChangeFarmerState(job);
    return farmer;
  }
  Plant& Crop(int x, int y) {
    return *Plants()
                .SpawnPrefab("carrot", CellCentre(x, y), engine::Rotation{}, false)
                ->GetComponent<Plant>();
  }
  // Takes the last entry of activeWeeds as the new weed, so it has to be read straight after
  // SpawnWeed, before another weed can be added.
  game::Weed& Weed(int x, int y) {
    Plants().SpawnWeed({x, y});
    return *static_cast<game::Weed*>(Plants().activeWeeds.back());
  }
};

TEST_F(FarmerTest, AWateringFarmerWalksToADryPlantAndWatersItOnceASecond) {
  Plant& carrot = Crop(10, 10);
  carrot.SetWater(0);
  // Out of the farmer's reach: it dries as the tended one would without the farmer.
  Plant& untended = Crop(10, 30);
  untended.SetWater(0);
  Farmer& farmer = Hire(CellCentre(12, 10), FarmerState::Watering);
  // The tended crop is two cells away and the untended one twenty, so a range of 3 leaves a single
  // candidate.
  farmer.plantRange = 3;
  farmer.FindNewTarget();
  ASSERT_EQ(farmer.targetPlant, &carrot);
  EXPECT_EQ(farmer.state, game::AIState::Move);
  Seconds(2);
  ASSERT_TRUE(farmer.Working()) << "arrived and at work";
  // The number of one-second waterings is drawn from the minimum up to, but not including, the
  // maximum. It is read here because it sets how long the test waits next.
  const int waterings = farmer.wateringTime;
  EXPECT_GE(waterings, farmer.minWateringTime);
  EXPECT_LT(waterings, farmer.maxWateringTime);
  // The plant drains meanwhile, but each second of work adds the can's worth.
  Seconds(static_cast<float>(waterings) + 0.1f);
  EXPECT_GT(carrot.Water(), 0);
  EXPECT_EQ(untended.Water(), 0);
  EXPECT_EQ(farmer.targetPlant, &carrot) << "done, it searches again and finds the same plant";
}

TEST_F(FarmerTest, AWeedingFarmerPullsAWeedWithinReachAndLooksForTheNext) {
  game::Weed& weed = Weed(10, 10);
  Farmer& farmer = Hire(CellCentre(11, 11), FarmerState::Weeding);
  farmer.FindNewTarget();
  ASSERT_EQ(farmer.targetPlant, &weed);
  Seconds(3);
  EXPECT_TRUE(weed.disabled) << "a young weed goes at the first pull";
  EXPECT_FALSE(Plants().HasWeedOnGrid({10, 10}));
  EXPECT_NE(farmer.targetPlant, &weed);
  EXPECT_FALSE(farmer.Working());
}

TEST_F(FarmerTest, NothingInReachSendsTheFarmerWandering) {
  Weed(0, 0);
  Farmer& farmer = Hire(CellCentre(20, 20), FarmerState::Weeding);
  farmer.plantRange = 2;
  // This count drops with each search and a new job is drawn when it runs out. Starting at 3 keeps
  // this search from drawing one, so the farmer is still weeding when it finds nothing.
  farmer.newFarmerState = 3;
  farmer.FindNewTarget();
  EXPECT_EQ(farmer.targetPlant, nullptr);
  EXPECT_EQ(farmer.state, game::AIState::Wander);
}

TEST_F(FarmerTest, APlantRemovedUnderTheFarmerSendsItToAnotherAtOnce) {
  Plant& first = Crop(10, 10);
  Plant& second = Crop(11, 10);
  Farmer& farmer = Hire(CellCentre(14, 10), FarmerState::Watering);
  farmer.FindNewTarget();
  Plant* target = farmer.targetPlant;
  ASSERT_TRUE(target == &first || target == &second);
  target->RemovePlant();
  // No frame runs after RemovePlant, so the new target must be chosen inside that call.
  EXPECT_NE(farmer.targetPlant, target);
  EXPECT_EQ(farmer.targetPlant, target == &first ? &second : &first);
}

TEST_F(FarmerTest, APlantHarvestedDuringItsWateringEndsTheWork) {
  Plant& carrot = Crop(10, 10);
  // Standing 0.3 from the crop, the farmer has next to no walk, and 1.5 seconds are enough to
  // catch it at work.
  Farmer& farmer = Hire(CellCentre(10, 10) + engine::Vec3{0.3f, 0, 0}, FarmerState::Watering);
  farmer.FindNewTarget();
  Seconds(1.5f);
  ASSERT_TRUE(farmer.Working());
  carrot.RemovePlant();
  EXPECT_FALSE(farmer.Working());
  EXPECT_EQ(farmer.wateringTime, 0);
}

TEST_F(FarmerTest, TheJobIsDrawnAnewOnEveryFifthSearch) {
  Farmer& farmer = Hire(CellCentre(20, 20), FarmerState::Weeding);
  farmer.newFarmerState = 5;
  for (int search = 1; search <= 4; ++search) {
    // Put back before each search so that every pass starts from the same job. The count goes 5,
    // 4, 3, 2, 1 over the four searches.
    farmer.fState = FarmerState::Weeding;
    farmer.FindNewTarget();
    EXPECT_EQ(farmer.fState, FarmerState::Weeding) << "search " << search;
  }
  EXPECT_EQ(farmer.newFarmerState, 1);
  // The fifth draws (watering or weeding, either may come) and starts the count over.
  farmer.FindNewTarget();
  EXPECT_EQ(farmer.newFarmerState, 5);
}

TEST_F(FarmerTest, FarmersAreSavedWhereTheyStandAndComeBackWithAFreshJob) {
  Hire({1, -1, 0}, FarmerState::Watering);
  Hire({-2, 0.5f, 0}, FarmerState::Weeding);
  Saves().Save();
  ReloadScene();
  ASSERT_EQ(Farmers().activeFarmers.size(), 2u);
  // The farmers are read from the controller because the references returned by Hire belong to the
  // scene before the reload. Their order in the list is the order of hiring.
  EXPECT_NEAR(Farmers().activeFarmers[0]->gameObject().Position().x, 1, 0.05f);
  EXPECT_NEAR(Farmers().activeFarmers[1]->gameObject().Position().y, 0.5f, 0.05f);
  EXPECT_EQ(Farmers().activeFarmers[0]->targetPlant, nullptr);
}

}  // namespace
