/*
 * Drives the plant controller inside a whole game scene, from choosing a seed to loading a saved
 * field. The one-argument SpawnPrefab plants the seed held in nextPlant and takes its price, while
 * the longer form names the plant and serves as setup. A planted object is then followed through
 * the grid lookup, the active lists, the ticks that drain its meters and the searches other
 * objects use. The later tests save, change the field, and save again or reload the scene,
 * checking both the records and the plants rebuilt from them.
 */
#include "game/field/plants_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/content/plant_data.h"
#include "game/core/game_controller.h"
#include "game/core/money_component.h"
#include "game/field/flower.h"
#include "game/field/grid_controller.h"
#include "game/field/plant.h"
#include "game/items/inventory_controller.h"
#include "game/persistence/flower_save_data.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/labels/labels_controller.h"
#include "tests/game/support/game_scene_fixture.h"

namespace {

using engine::Vec3;
using game::LabelsController;
using game::Plant;

// The helpers fetch their controller afresh at each call, so they still work after ReloadScene. A
// Plant pointer kept from before a reload belongs to the old scene and must be looked up again.
class PlantsControllerTest : public testing_support::GameSceneFixture {
 protected:
  game::PlantsController& Plants() { return Controller<game::PlantsController>(); }
  game::MoneyComponent& Money() { return Component<game::MoneyComponent>("GameComponents"); }
  LabelsController& Labels() { return Controller<LabelsController>(); }
  game::SaveLoadController& Saves() { return *game::SaveLoadController::instance; }
  // Gives null for a cell without a plant, which the tests use to check that a removal has also
  // cleared the grid.
  Plant* PlantAt(int x, int y) { return Plants().GetPlantOnGrid({x, y}); }
};

TEST_F(PlantsControllerTest, PlantsOnlyOnFreeSoilInsideTheField) {
  EXPECT_TRUE(Plants().CanSpawnAtPosition(CellCentre(10, 10)));
  ASSERT_NE(Plants().SpawnPrefab(CellCentre(10, 10)), nullptr);
  struct Case {
    const char* what;
    Vec3 where;
  };
  // The first case lies a tenth off the centre of the planted cell. It must still be refused,
  // because the cell decides and not the exact point.
  for (const Case& c :
       {Case{"a planted cell", CellCentre(10, 10) + Vec3{0.1f, -0.1f}},
        Case{"grass", CellCentre(3, 3)}, Case{"outside the field", Vec3{0.2f, 40}}}) {
    EXPECT_FALSE(Plants().CanSpawnAtPosition(c.where)) << c.what;
  }
  EXPECT_TRUE(Plants().CanSpawnAtPosition(CellCentre(13, 13)));
}

TEST_F(PlantsControllerTest, PlantingChargesThePriceAndLeavesTheInventoryAlone) {
  auto& inventory = Controller<game::InventoryController>();
  inventory.AddItem("carrot", 2, true);
  std::vector<Plant*> planted;
  auto subscription = Plants().onPlantPlanted.Subscribe([&](Plant& p) { planted.push_back(&p); });
  // The offset of 0.1 stays inside cell (11, 12), so the plant has to end up on the centre and not
  // where the click fell.
  engine::GameObject* object = Plants().SpawnPrefab(CellCentre(11, 12) + Vec3{0.1f, 0.1f});
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->Position(), CellCentre(11, 12)) << "snapped to the cell centre";
  // The scene starts with 100 coins and this seed costs 5, which leaves 95. The two carrots in the
  // inventory are not used up as seeds.
  EXPECT_EQ(Money().GetMoney(), 95u);
  EXPECT_EQ(Labels().LastLabel(LabelsController::Kind::Coin)->text, "-5");
  EXPECT_EQ(inventory.GetItem("carrot")->Amount(), 2);
  // Asserted and not merely expected, since the lines below index the first element.
  ASSERT_EQ(planted.size(), 1u);
  EXPECT_EQ(PlantAt(11, 12), planted[0]);
  // The parent goes by the row: 12 is the y of the cell. With x and y different, a mix-up of the
  // two would show here.
  EXPECT_EQ(planted[0]->gameObject().Parent(),
            Controller<game::GridController>().GetPlantMaskParent(12));
  EXPECT_TRUE(Controller<game::GameController>().gameStart);
}

TEST_F(PlantsControllerTest, WithoutTheMoneyNothingIsPlantedOrCharged) {
  // Leaves 100 - 97 = 3 coins, less than the price of 5, so the spawn must fail before it takes or
  // creates anything.
  Money().ReduceMoney(uint64_t{97});
  EXPECT_EQ(Plants().SpawnPrefab(CellCentre(10, 10)), nullptr);
  EXPECT_EQ(Money().GetMoney(), 3u);
  EXPECT_EQ(Labels().ShownCount(LabelsController::Kind::NotEnoughCoins), 1);
  EXPECT_TRUE(Plants().activePlants.empty());
}

TEST_F(PlantsControllerTest, ASeedWithoutATemplateCostsNothing) {
  // Only the template goes; the seed's data stays, which is why SetNextPlant below still succeeds.
  // CreateDictionary follows so that the lookup by id matches the shortened list.
  std::erase_if(Plants().prefabs, [](const engine::Template& t) { return t.id == "tomato"; });
  Plants().CreateDictionary();
  Plants().SetNextPlant("tomato");
  ASSERT_NE(Plants().nextPlant, nullptr);
  EXPECT_EQ(Plants().SpawnPrefab(CellCentre(10, 10)), nullptr);
  // The price may be taken only once the template has been found, otherwise the player would pay
  // for a plant that never appears.
  EXPECT_EQ(Money().GetMoney(), 100u);
  EXPECT_TRUE(engine.log().Contains("Missing prefab with id: tomato"));
}

TEST_F(PlantsControllerTest, AnUnknownSeedSelectsNothing) {
  Plants().SetNextPlant("moonflower");
  // An unknown id clears the selection instead of keeping the previous seed. The icon is hidden
  // with it and planting returns null.
  EXPECT_EQ(Plants().nextPlant, nullptr);
  EXPECT_FALSE(Plants().plantIcon->gameObject().ActiveSelf());
  EXPECT_EQ(Plants().SpawnPrefab(CellCentre(10, 10)), nullptr);
  Plants().SetNextPlant("tomato");
  EXPECT_TRUE(Plants().plantIcon->gameObject().ActiveSelf());
  Plants().SetNextPlant("");
  EXPECT_EQ(Plants().nextPlant, nullptr);
}

TEST_F(PlantsControllerTest, ALongFrameGivesOneTickAndTheRestComesNextFrame) {
  Plant& plant = *Plants().SpawnPrefab(CellCentre(10, 10))->GetComponent<Plant>();
  plant.SetWater(10);
  plant.SetSun(10);
  // Clears whatever the clock gathered while the scene started, so that the next step alone
  // decides how many ticks fall due.
  Plants().time = 0;
  // Two seconds are worth two ticks of one second, but a frame runs only one: water drops by 0.5
  // from 10 to 9.5 and the second left over stays in time.
  engine.Step(2.0f);
  EXPECT_FLOAT_EQ(plant.Water(), 9.5f);
  EXPECT_NEAR(Plants().time, 1, 1e-5f);
  // The tiny step lifts the clock from about 1 to 1.001, enough for the tick still owed, and water
  // falls to 9.
  engine.Step(0.001f);
  EXPECT_FLOAT_EQ(plant.Water(), 9);
}

// Both flowers stand one cell from the point between them, so the distances tie and the one
// planted first must win. A comparison that also accepted equal distances would return the later
// one.
TEST_F(PlantsControllerTest, TheNearestFlowerKeepsTheEarlierOnATieAndCanAskForNectar) {
  auto flower = [this](int x, int y) {
    return dynamic_cast<game::Flower*>(
        Plants().SpawnPrefab("tulip", CellCentre(x, y), {}, false)->GetComponent<Plant>());
  };
  game::Flower* left = flower(10, 12);
  game::Flower* right = flower(12, 12);
  const Vec3 between = CellCentre(11, 12);
  EXPECT_EQ(Plants().GetNearestFlower(between, false), left);
  EXPECT_EQ(Plants().GetNearestFlower(between, true), nullptr);
  right->hasNectar = true;
  EXPECT_EQ(Plants().GetNearestFlower(between, true), right);
  // A targeted flower is already spoken for. It drops out of the search although it still has
  // nectar, and as the left one has none, nothing remains.
  right->Targeted(&Plants());
  EXPECT_EQ(Plants().GetNearestFlower(between, true), nullptr);
}

TEST_F(PlantsControllerTest, ARemovedFlowerIsNeitherTickedNorSaved) {
  Plant* flower =
      Plants().SpawnPrefab("tulip", CellCentre(10, 10), {}, false)->GetComponent<Plant>();
  flower->SetWater(10);
  flower->SetSun(10);
  // Disabling takes the flower out of the active list and off the grid at once, yet the object can
  // still be read, which the water check below depends on.
  flower->DisableObject();
  EXPECT_TRUE(Plants().activeFlowers.empty());
  EXPECT_EQ(PlantAt(10, 10), nullptr);
  // Long enough for ticks to fall due; a flower still being ticked would have lost water by now.
  Seconds(2);
  EXPECT_FLOAT_EQ(flower->Water(), 10);
  Saves().Save();
  EXPECT_TRUE(Saves().saveData->plants.empty());
}

TEST_F(PlantsControllerTest, SearchesSkipTargetedPlants) {
  Plant* a = Plants().SpawnPrefab("carrot", CellCentre(10, 10), {}, false)->GetComponent<Plant>();
  Plant* b = Plants().SpawnPrefab("carrot", CellCentre(13, 13), {}, false)->GetComponent<Plant>();
  EXPECT_EQ(Plants().GetPlantInRange(CellCentre(10, 10), 0.1f), a);
  a->Targeted(&Plants());
  EXPECT_EQ(Plants().GetPlantInRange(CellCentre(10, 10), 0.1f), nullptr);
  // With a targeted, b is the only candidate left, so the random choice has a single possible
  // result.
  EXPECT_EQ(Plants().GetRandomPlant(), b);
  b->Targeted(&Plants());
  EXPECT_EQ(Plants().GetRandomPlant(), nullptr);
}

TEST_F(PlantsControllerTest, PlantsAndFlowersComeBackWithTheirMetersAndClocks) {
  Plant* carrot =
      Plants().SpawnPrefab("carrot", CellCentre(10, 11), {}, false)->GetComponent<Plant>();
  carrot->SetWater(3.5f);
  carrot->SetSun(2);
  carrot->SetPoop(1.25f);
  carrot->elapsedTime = 4.5f;
  auto* tulip = dynamic_cast<game::Flower*>(
      Plants().SpawnPrefab("tulip", CellCentre(12, 12), {}, false)->GetComponent<Plant>());
  tulip->fullyGrown = true;
  tulip->hasNectar = true;
  Saves().Save();
  ASSERT_EQ(Saves().saveData->plants.size(), 2u);
  // The carrot comes first in the saved list and the tulip second. The cast succeeds only if the
  // flower was saved with the derived record, which carries its nectar.
  EXPECT_NE(dynamic_cast<game::FlowerSaveData*>(Saves().saveData->plants[1].get()), nullptr);

  int planted = 0;
  ReloadScene();
  auto subscription = Plants().onPlantPlanted.Subscribe([&](Plant&) { ++planted; });
  // The carrot and tulip pointers belong to the scene that was replaced, so the plant is looked up
  // again by its cell.
  Plant* loaded = PlantAt(10, 11);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->id, "carrot");
  EXPECT_FLOAT_EQ(loaded->Water(), 3.5f);
  EXPECT_FLOAT_EQ(loaded->Sun(), 2);
  EXPECT_FLOAT_EQ(loaded->Poop(), 1.25f);
  // The growth clock may run on a little while the scene loads, hence the wide tolerance, whereas
  // the meters must match exactly.
  EXPECT_NEAR(loaded->elapsedTime, 4.5f, 0.1f);
  ASSERT_EQ(Plants().activeFlowers.size(), 1u);
  EXPECT_TRUE(Plants().activeFlowers[0]->hasNectar);
  EXPECT_FALSE(Plants().activeFlowers[0]->Growing());
  EXPECT_TRUE(Controller<game::GameController>().gameStart) << "restored plants start play";
  EXPECT_EQ(planted, 0);
  // The one comes from the spawn at the start of the test; counting the restored carrot as well
  // would make it 2.
  EXPECT_EQ(Saves().statisticsData->plantsPlanted.Get("carrot"), 1) << "restoring counts nothing";
}

TEST_F(PlantsControllerTest, ASaveOnItsWayKeepsItsRecordsWhileTheNextIsBuilt) {
  Plant* carrot =
      Plants().SpawnPrefab("carrot", CellCentre(10, 11), {}, false)->GetComponent<Plant>();
  carrot->SetWater(3.5f);
  Saves().Save();
  // The lists a save takes share their records with the game's own save record.
  const auto onItsWay = Saves().saveData->plants;
  carrot->SetWater(1);
  // The copied list still holds the first record, so this save has to build a new one. Writing
  // into the shared record would turn the 3.5 on its way into 1.
  Saves().Save();
  ASSERT_EQ(onItsWay.size(), 1u);
  EXPECT_FLOAT_EQ(onItsWay[0]->water, 3.5f);
  ASSERT_EQ(Saves().saveData->plants.size(), 1u);
  EXPECT_FLOAT_EQ(Saves().saveData->plants[0]->water, 1);
}

// Saving may write over a record that nobody else holds, but only if its type fits the plant now
// at that index. Here index 0 changes from a carrot to a tulip.
TEST_F(PlantsControllerTest, ARecordWrittenOverTakesTheKindOfWhatNowStandsInItsPlace) {
  Plant* carrot =
      Plants().SpawnPrefab("carrot", CellCentre(10, 11), {}, false)->GetComponent<Plant>();
  auto* tulip = dynamic_cast<game::Flower*>(
      Plants().SpawnPrefab("tulip", CellCentre(12, 12), {}, false)->GetComponent<Plant>());
  Saves().Save();
  ASSERT_EQ(Saves().saveData->plants.size(), 2u);
  // The flower moves up into the carrot's place in the list, and the carrot's record is nobody
  // else's: it must not be kept as a plain plant's record.
  carrot->DisableObject();
  tulip->fullyGrown = true;
  tulip->hasNectar = true;
  tulip->SetWater(2.5f);
  Saves().Save();
  ASSERT_EQ(Saves().saveData->plants.size(), 1u);
  // A plain record reused for the tulip would make this cast null, and the nectar would have
  // nowhere to be stored.
  const auto* record = dynamic_cast<game::FlowerSaveData*>(Saves().saveData->plants[0].get());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->id, "tulip");
  EXPECT_TRUE(record->hasNectar);
  EXPECT_FLOAT_EQ(record->water, 2.5f);

  // Loading must agree with the records: the carrot stays gone and the tulip returns with nectar
  // and 2.5 water.
  ReloadScene();
  EXPECT_EQ(PlantAt(10, 11), nullptr);
  ASSERT_EQ(Plants().activeFlowers.size(), 1u);
  EXPECT_TRUE(Plants().activeFlowers[0]->hasNectar);
  EXPECT_FLOAT_EQ(Plants().activeFlowers[0]->Water(), 2.5f);
}

// The entries have to exist before anything is planted or stolen, so this looks for the keys and
// not for counts.
TEST_F(PlantsControllerTest, EveryPlantKindIsListedInTheStatistics) {
  const auto& planted = Saves().statisticsData->plantsPlanted;
  for (const char* id : {"carrot", "tomato", "tulip", "apple"}) {
    EXPECT_TRUE(planted.Contains(id)) << id;
    EXPECT_TRUE(Saves().statisticsData->plantsStolen.Contains(id)) << id;
  }
}

}  // namespace
